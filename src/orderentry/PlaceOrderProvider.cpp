#include "orderentry/PlaceOrderProvider.h"

#include "core/Json.h"
#include "core/KeyConst.h"

#include <QDebug>
#include <QTimer>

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
    m_menuUI = text("menu_ui");
    m_listType = text("listType");
    m_colorStyle = text("colorstyle");
    readBrandValues();
    m_showPriceWt = text("show_pricewt");
    m_cartItemImg = flag("cart_item_img");
    m_quickMode = flag("quick_mode");
    m_sitting = flag("shitting");
    m_manualRemoveTax = flag("manual_remove_tax");
    m_removeTaxPrice = flag("remove_tax_price");
    m_discountPriceWithoutTax = flag("discount_price_without_tax");
    m_qrCartItem = flag("qr_cart_item");
    m_digitDisplayToken = flag("2digit_displaytoken");
    // The dine-in switches mean something only for table service; other types keep what they had.
    if (m_type == QLatin1String("3")) {
        m_defaultDinein = flag("default_dinein");
        m_dineinView = flag("dinein_view");
        m_editDineinQty = flag("edit_dinein_qty");
        m_dineinUserSelection = flag("dinein_user_selection");
        m_kotWithoutPrint = flag("kot_without_print");
    }
    m_showCategory = categoryIds(text("show_category"));
    emit changed();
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
