#include "printing/BarcodeLabelState.h"

#include "catalog/CatalogRows.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DishDownload.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/FreedMemory.h"
#include "platform/Platform.h"

#include <QPointer>

namespace {

int labelBoxIndex(BarcodeLabelState::Box box)
{
    return int(box);
}

bool isNoNetwork(const Json &reply)
{
    return reply.is_object() && JsonText::get(reply, "success", QString()) == QLatin1String("101");
}

} // namespace

BarcodeLabelState::BarcodeLabelState(QObject *parent)
    : QObject(parent)
    , m_size(BarcodePrint::size50x25)
{ }

QCoro::Task<void> BarcodeLabelState::initState()
{
    QPointer<BarcodeLabelState> self(this);
    getData();
    co_await Platform::clock().delay(10);
    if (self)
        co_await openPrinter();
}

QCoro::Task<void> BarcodeLabelState::openPrinter()
{
    QPointer<BarcodeLabelState> self(this);
    co_await m_writer.init();
    if (self)
        emit changed();
}

void BarcodeLabelState::getData()
{
    m_outletName = KeyConst::retriveString(SettingKey::RestaurantName);
    m_brandName = KeyConst::retriveString(SettingKey::BrandName);
    const QString stored = KeyConst::retriveString(SettingKey::BarcodePaperSize);
    m_size = stored.isEmpty() ? BarcodePrint::size50x25 : stored;
    emit changed();
}

BarcodeLabelState::Found BarcodeLabelState::searchItem(const QString &text)
{
    m_candidates.clear();
    m_candidateNames.clear();
    if (std::optional<DishPojo> byCode = DBDishes::getItemByBarcode(text)) {
        takeDish(std::move(byCode));
        return Found::Dish;
    }
    const QList<DishPojo> byName = DBDishes::filterItems1(text);
    if (byName.size() == 1) {
        takeDish(byName.first());
        return Found::Dish;
    }
    if (byName.isEmpty()) {
        takeDish(std::nullopt);
        return Found::None;
    }
    m_dish.reset();
    m_candidates = byName;
    for (const DishPojo &d : byName)
        m_candidateNames << d.dishname.value_or(QString());
    emit changed();
    return Found::Several;
}

void BarcodeLabelState::chooseCandidate(const std::optional<QString> &name)
{
    std::optional<DishPojo> chosen;
    if (name)
        for (const DishPojo &d : std::as_const(m_candidates))
            if (d.dishname.value_or(QString()) == *name) {
                chosen = d;
                break;
            }
    m_candidates.clear();
    m_candidateNames.clear();
    takeDish(std::move(chosen));
}

void BarcodeLabelState::takeDish(std::optional<DishPojo> dish)
{
    m_dish = std::move(dish);
    if (m_dish) {
        m_categoryName = DBCuisine::getCategorynm(m_dish->cusineid.value_or(QString()));
        const QString code = m_dish->barcodeNo.value_or(QString());
        m_itemText = m_dish->dishname.value_or(QString());
        if (!code.isEmpty())
            m_itemText += QLatin1Char('\t') + code;
    } else {
        m_categoryName.clear();
        m_itemText.clear();
    }
    emit changed();
}

bool BarcodeLabelState::isEnabled(Box box) const
{
    return m_size != BarcodePrint::size50x25 || (box != Box::Outlet && box != Box::Category);
}

bool BarcodeLabelState::isTicked(Box box) const
{
    return m_ticked[labelBoxIndex(box)];
}

void BarcodeLabelState::setTicked(Box box, bool on)
{
    if (!isEnabled(box))
        return;
    m_ticked[labelBoxIndex(box)] = on;
    emit changed();
}

void BarcodeLabelState::setSize(const QString &size)
{
    if (size == m_size)
        return;
    m_size = size;
    if (!KeyConst::saveString(SettingKey::BarcodePaperSize, size))
        AppConst::printLogString(QStringLiteral("label size not stored"));
    if (size == BarcodePrint::size50x25) {
        m_ticked[labelBoxIndex(Box::Outlet)] = false;
        m_ticked[labelBoxIndex(Box::Category)] = false;
    }
    emit changed();
}

std::optional<Json> BarcodeLabelState::labelRequest(const QString &copies, const QString &comment) const
{
    if (!m_dish)
        return std::nullopt;
    Json request = Json::object();
    if (isTicked(Box::Brand))
        request["brandName"] = JsonText::toStd(m_brandName);
    if (isTicked(Box::Outlet))
        request["outletName"] = JsonText::toStd(m_outletName);
    if (isTicked(Box::Category))
        request["category"] = JsonText::toStd(m_categoryName);
    if (isTicked(Box::Item)) {
        request["item"] = JsonText::toStd(m_dish->dishname.value_or(QString()));
        const QString code = m_dish->barcodeNo.value_or(QString());
        if (!code.isEmpty())
            request["barcode"] = JsonText::toStd(code);
    }
    if (isTicked(Box::Price))
        request["price"] = JsonText::toStd(PrintFormat::setFormat(m_dish->price.value_or(QString())));
    if (request.empty())
        return std::nullopt;
    bool ok = false;
    const qint64 count = copies.toLongLong(&ok);
    request["noCopy"] = copies.isEmpty() || !ok ? 1 : count;
    if (m_size == BarcodePrint::size50x38 && !comment.isEmpty())
        request["extracomment"] = JsonText::toStd(comment);
    return request;
}

QCoro::Task<void> BarcodeLabelState::print(QString copies, QString comment)
{
    const std::optional<Json> request = labelRequest(copies, comment);
    if (!request) {
        ApiResponse::showMsg(tr_("select_min_one_item"));
        co_return;
    }
    co_await m_writer.setData(*request, m_size);
}

QCoro::Task<void> BarcodeLabelState::download()
{
    QPointer<BarcodeLabelState> self(this);
    co_await refreshCatalog();
    if (self)
        emit changed();
}

QCoro::Task<bool> BarcodeLabelState::refreshCatalog()
{
    UiHook::current().showProgress();
    const Json cuisines = co_await cuisineDishAPI::getCuisines();
    if (cuisines.is_object()) {
        if (isNoNetwork(cuisines))
            ApiResponse::showMsg(KeyConst::noNetMsg());
        UiHook::current().hideProgress();
        co_return false;
    }
    if (cuisines.is_array()) {
        QString error;
        if (!CatalogRows::replaceRows<CuisinePojo, &CuisinePojo::fromJson, &DBCuisine::deleteAll,
                &DBCuisine::addCuisine>(cuisines, &error))
            AppConst::printLogString(QStringLiteral("categories not replaced: ") + error);
    }
    // Dish by dish as the list arrives, as the sync reads it.
    auto download = std::make_shared<DishDownload>();
    api_service::ListElements take = [download](QByteArray &&dish) { download->addText(std::move(dish)); };
    const Json dishes = co_await cuisineDishAPI::getDishes(std::move(take));
    download->finish();
    if (dishes.is_object()) {
        if (isNoNetwork(dishes))
            ApiResponse::showMsg(KeyConst::noNetMsg());
        UiHook::current().hideProgress();
        co_return false;
    }
    if (download->dishes() > 0 || !download->ok()) {
        QString error;
        if (!DBDishes::replaceAll(*download, &error))
            AppConst::printLogString(QStringLiteral("dishes not replaced: ") + error);
    }
    download.reset();
    FreedMemory::giveBack();
    UiHook::current().hideProgress();
    co_return true;
}
