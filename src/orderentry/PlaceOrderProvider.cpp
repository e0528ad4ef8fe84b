#include "orderentry/PlaceOrderProvider.h"

#include "core/Json.h"
#include "core/KeyConst.h"
#include "orderentry/OrderValues.h"
#include "orderentry/PlaceOrderState.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

QString text(const char *key)
{
    return KeyConst::retriveString(QString::fromLatin1(key));
}
bool flag(const char *key)
{
    return KeyConst::retriveVal(QString::fromLatin1(key));
}

// A stored value that is not a whole number (an empty text) keeps the money at two places
// rather than abandoning the reload half-way.
int decimalPlaces(const QString &stored)
{
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    if (!ok || v < 0) {
        qWarning().noquote() << "dval is not a whole number:" << stored;
        return 2;
    }
    return v;
}

QStringList categoryIds(const QString &stored)
{
    if (stored.isEmpty())
        return {};
    auto json = JsonText::parse(stored);
    if (!json || !json->is_array()) {
        qWarning().noquote() << "show_category is not a JSON list; showing every category";
        return {};
    }
    QStringList ids;
    for (const Json &v : *json)
        ids.append(JsonText::text(v));
    return ids;
}

} // namespace

PlaceOrderProvider::PlaceOrderProvider(QObject *parent)
    : QObject(parent)
{
    // Not awaited by the creator: until it runs, the construction values are in force.
    QTimer::singleShot(0, this, &PlaceOrderProvider::getConfig);
}

void PlaceOrderProvider::readBrandValues()
{
    m_currency = text("currency") + QLatin1Char(' ');
    m_type = text("type");
    m_dval = decimalPlaces(text("dval"));
}

void PlaceOrderProvider::getConfig()
{
    const bool oldManualRemoveTax = m_manualRemoveTax;
    const bool oldRemoveTaxPrice = m_removeTaxPrice;
    const bool oldDigitDisplayToken = m_digitDisplayToken;

    m_menuUI = text("menu_ui");
    m_listType = text("listType");
    m_colorStyle = text("colorstyle");
    readBrandValues();
    m_showPriceWt = text("show_pricewt");
    m_cartItemImg = flag("cart_item_img");
    m_quickMode = flag("quick_mode");
    m_sitting = flag("shitting");
    m_manualRemoveTax = flag("manual_remove_tax");
    // Without the switch nobody can turn the taxes back on, so they must not stay off.
    if (!m_manualRemoveTax) {
        OrderValues::taxRemoved = false;
        if (PlaceOrderState *screen = PlaceOrderState::current())
            screen->removeTax = false;
    }
    m_removeTaxPrice = flag("remove_tax_price");
    m_discountPriceWithoutTax = flag("discount_price_without_tax");
    m_qrCartItem = flag("qr_cart_item");
    m_digitDisplayToken = flag("2digit_displaytoken");
    const bool allowDt = flag("allow_dt");
    // The dine-in switches mean something only for table service; other types keep what they had.
    if (m_type == QLatin1String("3")) {
        m_defaultDinein = flag("default_dinein");
        m_dineinView = flag("dinein_view");
        m_editDineinQty = flag("edit_dinein_qty");
        m_dineinUserSelection = flag("dinein_user_selection");
        m_kotWithoutPrint = flag("kot_without_print");
    }
    const QStringList oldCategories = m_showCategory;
    m_showCategory = categoryIds(text("show_category"));
    const bool categoryLeft = std::any_of(
        oldCategories.begin(), oldCategories.end(), [this](const QString &id) { return !m_showCategory.contains(id); });
    emit changed();

    QPointer<PlaceOrderState> screen = PlaceOrderState::current();
    if (!screen)
        return;
    const bool takeaway = screen->action == PlaceOrderState::TAKEAWAY;
    if (m_digitDisplayToken != oldDigitDisplayToken && allowDt && takeaway)
        screen->createToken();
    // A menu built with a category that is no longer shown is built again from the top.
    if (screen && categoryLeft)
        screen->resetMenu();
    if (screen && takeaway && (m_manualRemoveTax != oldManualRemoveTax || m_removeTaxPrice != oldRemoveTaxPrice))
        screen->modifyItems();
}

void PlaceOrderProvider::getBrandConfig()
{
    readBrandValues();
    emit changed();
}

void PlaceOrderProvider::setOnlineCnt(int count)
{
    m_onlineCnt = count;
    emit changed();
}
