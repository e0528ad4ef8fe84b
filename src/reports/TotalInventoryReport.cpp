/*
 * Shows up to two inventory figures as cards in a bordered panel. The constructor gives the
 * request to the base screen and sets heldOf() as the filter of its replies; fillBody() then makes
 * a card for each figure the held reply contains. cards() and gap() find the laid out widgets by
 * object name, so a name changed in the layout must be changed in the lookup too.
 */
#include "reports/TotalInventoryReport.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "core/api_service.h"
#include "reports/ReportText.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

ReportScreen::Options valuationOptions()
{
    ReportScreen::Options o;
    o.titleKey = "total_inventory_valuation";
    o.refreshes = false;
    return o;
}

constexpr int kValuationGap = 20;

} // namespace

TotalInventoryReport::TotalInventoryReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, valuationOptions(), [] { return adminAPI::getInvValuation(); }, std::move(registerFun), parent)
{
    // Set before begin(), so that a load started there already passes through heldOf().
    load().setAdopt(&TotalInventoryReport::heldOf);
    begin();
}

std::optional<Json> TotalInventoryReport::heldOf(const Json &reply)
{
    // A reply that is no object is held as an empty object, not as nullopt; fillBody() makes a
    // panel with just the gap from it.
    Json held = Json::object();
    if (!reply.is_object())
        return held;
    // The layer's failures keep their code: the frame shows its no-network or failed page.
    if (api_service::isNoNetwork(reply) || api_service::isFailure(reply))
        return reply;
    // With {"success": 1, "total_stock_value": "10"} only the second entry is held. A missing
    // figure stays missing and is not replaced by zero.
    for (const char *key : {"total_stock_value", "total_stock_costing_value"}) {
        if (reply.contains(key))
            held[key] = reply.at(key);
    }
    return held;
}

QList<QWidget *> TotalInventoryReport::cards() const
{
    return bodyContent() ? bodyContent()->findChildren<QWidget *>(QStringLiteral("valuationCard")) : QList<QWidget *>();
}

QWidget *TotalInventoryReport::gap() const
{
    return bodyContent() ? bodyContent()->findChild<QWidget *>(QStringLiteral("valuationGap")) : nullptr;
}

// `key` picks the figure from the held reply and `labelKey` the translation; for the costing value
// the two differ.
QWidget *TotalInventoryReport::card(const char *key, const char *labelKey)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("valuationCard"));
    // The selector by name keeps the border off the labels inside the card. HexArgb keeps the
    // alpha of the card colour, which a plain name() drops.
    card->setStyleSheet(QStringLiteral("#valuationCard{background:%1;border:1px solid %2;border-radius:6px;}")
                            .arg(ColorHelper::theme().card.name(QColor::HexArgb), ColorHelper::theme().divider.name()));
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(6);
    // An empty or unreadable figure is shown after the currency as it came.
    auto *value = new QLabel(currency() + PrintFormat::setFormat(ReportText::plain(load().reply(), key)));
    value->setObjectName(QStringLiteral("valuationValue"));
    value->setFont(ColorHelper::font(26, true));
    value->setWordWrap(true);
    value->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
    auto *label = new QLabel(tr_(labelKey));
    label->setObjectName(QStringLiteral("valuationLabel"));
    label->setFont(ColorHelper::font(18));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
    l->addWidget(value);
    l->addWidget(label);
    return card;
}

void TotalInventoryReport::fillBody(QVBoxLayout *body)
{
    const Json &held = load().reply();
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("valuationPanel"));
    panel->setStyleSheet(
        QStringLiteral("#valuationPanel{border:1px solid %1;}").arg(ColorHelper::theme().divider.name()));
    auto *p = new QVBoxLayout(panel);
    p->setContentsMargins(12, 12, 12, 12);
    p->setSpacing(0);
    if (held.contains("total_stock_value"))
        p->addWidget(card("total_stock_value", "total_stock_value"));
    // Added whichever cards exist. The layout's own spacing is 0, so two cards stand exactly
    // kValuationGap, 20 pixels, apart.
    auto *gap = new QWidget;
    gap->setObjectName(QStringLiteral("valuationGap"));
    gap->setFixedHeight(kValuationGap);
    p->addWidget(gap);
    if (held.contains("total_stock_costing_value"))
        p->addWidget(card("total_stock_costing_value", "total_stock_costing_valuation"));
    body->addWidget(panel);
}
