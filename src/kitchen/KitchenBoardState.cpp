#include "kitchen/KitchenBoardState.h"

#include "catalog/DBCuisine.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/KDSCard.h"

KitchenBoardState::KitchenBoardState(QObject *parent)
    : QObject(parent)
    , viewMode(KitchenView::StatusView)
{ }

QString KitchenBoardState::boardText(const Json &map, const char *key)
{
    return JsonText::get(map, key, QString(), true);
}

KitchenBoardState::LineIds KitchenBoardState::lineIds(const Json &order)
{
    LineIds ids;
    for (const Json &l : KDSCard::items(order)) {
        ids.lines << boardText(l, "id");
        const QString detail = boardText(l, "detail_id");
        if (!detail.isEmpty())
            ids.details << detail;
    }
    return ids;
}

void KitchenBoardState::redraw()
{
    emit changed();
}

QList<KitchenBoardState::Tab> KitchenBoardState::tabs() const
{
    if (viewMode == KitchenView::StatusView)
        return {{PENDING, QStringLiteral("status_pending")}, {IN_PROCESS, QStringLiteral("status_in_process")},
            {SERVED, QStringLiteral("btn_served")}};
    if (viewMode == KitchenView::ServeView)
        return {{PENDING, QStringLiteral("status_pending")}, {HISTORY, QStringLiteral("txt_history")}};
    return {};
}

void KitchenBoardState::setSearch(const QString &text)
{
    if (text == searchTxt)
        return;
    searchTxt = text;
    redraw();
}

void KitchenBoardState::saveCategory(const QString &ids)
{
    Json choice = JsonText::object(3);
    choice["cat_id"] = JsonText::toStd(ids);
    choice["rest_id"] = JsonText::toStd(restId);
    choice["rest_uniq_id"] = JsonText::toStd(restUniqId);
    if (!KeyConst::saveString(SettingKey::MultiKitchenCategory, JsonText::dump(choice)))
        AppConst::printLogString(QStringLiteral("kitchen display: the categories were not stored"));
    setCategory();
}

void KitchenBoardState::readCategoryChoice()
{
    const QString stored = KeyConst::retriveString(SettingKey::MultiKitchenCategory);
    if (stored.isEmpty())
        return;
    const std::optional<Json> choice = JsonText::parse(stored);
    const bool ours = choice && choice->is_object() && boardText(*choice, "rest_id") == restId
        && boardText(*choice, "rest_uniq_id") == restUniqId;
    if (!ours) {
        // A choice made for another outlet (or unreadable) is forgotten.
        KeyConst::saveString(SettingKey::MultiKitchenCategory, QString());
        return;
    }
    const QString catIds = boardText(*choice, "cat_id");
    if (!catIds.isEmpty()) {
        chosenIds = catIds.split(QLatin1Char(','));
        chosenNames = DBCuisine::getCategorynmList(catIds);
    }
}

QString KitchenBoardState::categoryFieldText() const
{
    if (chosenIds.isEmpty())
        return tr_("all_category");
    return tr_("txt_category") + QStringLiteral("(%1)").arg(chosenIds.size());
}
