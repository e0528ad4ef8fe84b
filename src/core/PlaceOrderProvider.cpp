/*
 * Caches the order screen's settings so that screens read members instead of the store.
 * getConfig() notes the old values, reloads, emits changed() and then tells the order screen's
 * hooks which differences matter to it. getBrandConfig() refreshes only the brand values and calls
 * no hook. The hooks are shared by all providers and may be unset, so each is tested before it is
 * called.
 */
#include "core/PlaceOrderProvider.h"

#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

namespace {

PlaceOrderProvider::ScreenHooks &providerScreenHooks()
{
    // A local static, so the hooks can be installed before any provider exists.
    static PlaceOrderProvider::ScreenHooks hooks;
    return hooks;
}

QString text(QLatin1StringView key)
{
    return KeyConst::retriveString(key);
}
bool flag(QLatin1StringView key)
{
    return KeyConst::retriveVal(key);
}

// A stored value that is not a whole number (an empty text) keeps the money at two places
// rather than abandoning the reload half-way.
int decimalPlaces(const QString &stored)
{
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    if (!ok || v < 0) {
        qWarning().noquote() << "dval is not a whole number:" << stored;
        // The same figure as the member's initial value. An empty text, "abc" and "-1" all end
        // here, while " 3 " is trimmed and gives 3.
        return 2;
    }
    return v;
}

QStringList categoryIds(const QString &stored)
{
    // An empty list stands for every category, so both a missing and an unreadable setting show
    // the whole menu rather than none of it.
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

void PlaceOrderProvider::setScreenHooks(ScreenHooks hooks)
{
    providerScreenHooks() = std::move(hooks);
}

PlaceOrderProvider::PlaceOrderProvider(QObject *parent)
    : QObject(parent)
{
    // Not awaited by the creator: until it runs, the construction values are in force.
    QTimer::singleShot(0, this, &PlaceOrderProvider::getConfig);
}

void PlaceOrderProvider::readBrandValues()
{
    // The blank is added even when no currency is stored, so the text is then a single blank and
    // not empty.
    m_currency = text(SettingKey::Currency) + QLatin1Char(' ');
    m_type = text(SettingKey::BusinessType);
    m_dval = decimalPlaces(text(SettingKey::DecimalPlaces));
}

void PlaceOrderProvider::getConfig()
{
    // Kept before anything is overwritten, for the comparison at the end. On the first reload
    // these are the construction values, so a switch stored as on counts as changed then.
    const bool oldManualRemoveTax = m_manualRemoveTax;
    const bool oldRemoveTaxPrice = m_removeTaxPrice;
    const bool oldDigitDisplayToken = m_digitDisplayToken;

    m_menuUI = text(SettingKey::MenuUi);
    m_listType = text(SettingKey::ListType);
    m_colorStyle = text(SettingKey::ColorStyle);
    readBrandValues();
    m_showPriceWt = text(SettingKey::ShowPriceWithoutTax);
    m_cartItemImg = flag(SettingKey::CartItemImg);
    m_quickMode = flag(SettingKey::QuickMode);
    m_sitting = flag(SettingKey::Sitting);
    // The hook that follows runs in the middle of the reload: the fields set further down still
    // hold their old values and changed() has not been emitted.
    m_manualRemoveTax = flag(SettingKey::ManualRemoveTax);
    // Without the switch nobody can turn the taxes back on, so they must not stay off.
    if (!m_manualRemoveTax && providerScreenHooks().taxesBackOn)
        providerScreenHooks().taxesBackOn();
    m_removeTaxPrice = flag(SettingKey::RemoveTaxPrice);
    m_discountPriceWithoutTax = flag(SettingKey::DiscountPriceWithoutTax);
    m_qrCartItem = flag(SettingKey::QrCartItem);
    m_digitDisplayToken = flag(SettingKey::TwoDigitDisplayToken);
    // Not cached; it only decides below whether a switch of the token digits is reported.
    const bool allowDt = flag(SettingKey::AllowDisplayToken);
    // The dine-in switches mean something only for table service; other types keep what they had.
    if (m_type == BusinessType::TableService) {
        m_defaultDinein = flag(SettingKey::DefaultDinein);
        m_dineinView = flag(SettingKey::DineinView);
        m_editDineinQty = flag(SettingKey::EditDineinQty);
        m_dineinUserSelection = flag(SettingKey::DineinUserSelection);
        m_kotWithoutPrint = flag(SettingKey::KotWithoutPrint);
    }
    const QStringList oldCategories = m_showCategory;
    m_showCategory = categoryIds(text(SettingKey::ShowCategory));
    // True when an id of the old list is missing from the new one: "1", "2" against "2" gives
    // true, while "2" against "1", "2" gives false, since an added category takes nothing away.
    const bool categoryLeft = std::any_of(
        oldCategories.begin(), oldCategories.end(), [this](const QString &id) { return !m_showCategory.contains(id); });
    // Emitted before the follow hook, so listeners have already been told of the new settings when
    // the order screen is brought in line.
    emit changed();

    // Called on every reload, even when all three differences are false; the hook itself has to
    // look at them.
    if (providerScreenHooks().follow)
        providerScreenHooks().follow({.tokenDigits = m_digitDisplayToken != oldDigitDisplayToken && allowDt,
            .categoryLeft = categoryLeft,
            .taxSwitches = m_manualRemoveTax != oldManualRemoveTax || m_removeTaxPrice != oldRemoveTaxPrice});
}

void PlaceOrderProvider::getBrandConfig()
{
    // The dine-in switches are not reread here, even if the business type has changed; that takes
    // getConfig().
    readBrandValues();
    emit changed();
}

void PlaceOrderProvider::setOnlineCnt(int count)
{
    // Held in memory only, and a reload leaves it alone. changed() goes out even when the count is
    // the same.
    m_onlineCnt = count;
    emit changed();
}
