/*
 * Holds the settings screen's values in two hashes, one of flags and one of texts, and passes each
 * change to the settings store before the held copy takes it. The constructor seeds a few
 * defaults, getInfo() replaces them with stored values, and the screen reads through on() and
 * text(), which give false or an empty string for a key that was never inserted. The business type
 * read in getInfo() decides which groups and rows exist. Table reset and the cash drawer are
 * static coroutines: they change stored data but cannot reach the held values.
 */
#include "printsettings/PrinterSettingState.h"

#include "catalog/DBPaymentType.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"
#include "printing/DBPrinter.h"
#include "signin/waiterAPI.h"

namespace {

// Shown before the stored values are read (and kept by the dine-in group outside table service).
const QStringList &settingsDefaultOn()
{
    static const QStringList on {QString(SettingKey::DineinAlert), QString(SettingKey::LowStock),
        QString(SettingKey::LowStockPunch), QString(SettingKey::TakeCustomer), QString(SettingKey::RemoveTaxPrice)};
    return on;
}

} // namespace

PrinterSettingState::PrinterSettingState()
{
    // These read as true until getInfo() has run; without the entry, on() would give false for a
    // missing key.
    for (const QString &key : settingsDefaultOn())
        m_flags.insert(key, true);
    m_texts.insert(SettingKey::PrintMinAmount, QStringLiteral("0"));
}

bool PrinterSettingState::isTableService() const
{
    return m_type == BusinessType::TableService;
}

void PrinterSettingState::loadFlag(const QString &key)
{
    m_flags.insert(key, KeyConst::retriveVal(key));
}

void PrinterSettingState::loadText(const QString &key)
{
    m_texts.insert(key, KeyConst::retriveString(key));
}

void PrinterSettingState::getInfo(bool portrait)
{
    namespace K = SettingKey;
    m_texts.insert(K::WaiterId, KeyConst::retriveString(K::WaiterId));
    // Must be read before the dine-in block at the end, because isTableService() compares this
    // member.
    m_type = KeyConst::retriveString(K::BusinessType);
    loadText(K::MenuUi);
    loadText(K::ColorStyle);
    for (QLatin1StringView key : {K::QuickMode, K::QuantityDialog, K::LowStock, K::LowStockPunch})
        loadFlag(key);
    loadText(K::CashDrawer);
    for (QLatin1StringView key : {K::TakeCustomer, K::CategoriesAlphabetical, K::ItemsAlphabetical, K::CustomerApp})
        loadFlag(key);
    // The online-order flag stands for the aggregator's when it is off.
    const bool online = KeyConst::retriveVal(K::OnlineOrder);
    // The held flag is true when either stored key is. With OnlineOrder stored as false and the
    // second key as true it holds true, so it does not prove that OnlineOrder itself is stored as
    // on.
    m_flags.insert(K::OnlineOrder, online || KeyConst::retriveVal(K::WeraFoodOrder));
    for (QLatin1StringView key : {K::PlayAlarm, K::AllowDisplayToken, K::CartItemImg, K::SeparateItem})
        loadFlag(key);
    loadText(K::CustomServiceCharge);
    for (QLatin1StringView key : {K::ServiceCharge, K::AllowItemOffer, K::LowStockAlert})
        loadFlag(key);
    loadText(K::CountryCode);
    for (QLatin1StringView key : {K::WhatsAppBill, K::GroupItemPrint, K::ManualRemoveTax, K::RemoveTaxPrice,
             K::AddCustomerPhone, K::AutoPrint, K::CashPrinterOn, K::KitchenPrinterOn, K::CategoryKitchenPrintersOn,
             K::LabelPrinterOn, K::BarcodePrinterOn, K::PrintItemWiseKot})
        loadFlag(key);
    // Not read through loadText(), which has no orientation to pass on.
    m_texts.insert(K::MenuItemRow, KeyConst::retriveString(K::MenuItemRow, portrait ? Qt::Vertical : Qt::Horizontal));
    for (QLatin1StringView key : {K::PackTakeaway, K::DiscountPriceWithoutTax, K::QrCartItem, K::DineinUserSelection,
             K::ReprintBillRestrict, K::TwoDigitDisplayToken, K::ReprintBill, K::QuickOrderAlert})
        loadFlag(key);
    loadText(K::PrintMinAmount);
    const QString upi = KeyConst::retriveString(K::UpiPaymentMode);
    m_texts.insert(K::UpiPaymentMode, upi);
    // The name is looked up only for a chosen type; the empty branch also clears a name left from
    // an earlier read.
    m_upiName = upi.isEmpty() ? QString() : DBPaymentType::getName(upi);
    loadFlag(K::QuickOption);
    loadFlag(K::Canteen);
    // For other business types a fresh object keeps the constructor's true for DineinAlert, while
    // the other flags of this group read as false because nothing inserted them.
    if (isTableService()) {
        loadText(K::TblRow);
        for (QLatin1StringView key : {K::DineinAlert, K::KotAlert, K::ShowNewItems, K::Sitting, K::DefaultDinein,
                 K::DineinView, K::EditDineinQty, K::ReprintKotRestrict, K::ReprintKot, K::QuickOrderTable,
                 K::AutoCaptain, K::KotWithoutPrint})
            loadFlag(key);
    }
    // Set last, so loaded() turns true only once the defaults have given way to stored values.
    m_loaded = true;
}

QStringList PrinterSettingState::printerRows() const
{
    // Self-order dining gets the two kitchen rows but not the A-8 and A-10 rows, which need table
    // service. Any other type gets neither group: A-1 is then followed directly by A-4.
    const bool kitchen = m_type == BusinessType::SelfOrderDining || isTableService();
    QStringList rows {QStringLiteral("A-1")};
    if (kitchen)
        rows << QStringLiteral("A-2") << QStringLiteral("A-3");
    rows << QStringLiteral("A-4") << QStringLiteral("A-5") << QStringLiteral("A-5-a");
    if (isTableService())
        rows << QStringLiteral("A-8") << QStringLiteral("A-10") << QStringLiteral("A-10-a");
    rows << QStringLiteral("A-11") << QStringLiteral("A-11-a") << QStringLiteral("A-14") << QStringLiteral("A-15")
         << QStringLiteral("A-22") << QStringLiteral("A-23");
    return rows;
}

void PrinterSettingState::setSwitch(const QString &key, bool value)
{
    KeyConst::saveVal(key, value);
    m_flags.insert(key, value);
}

void PrinterSettingState::setKitchenPrinter(bool value)
{
    setSwitch(SettingKey::KitchenPrinterOn, value);
    // Only turning on touches the other switch. Turning the kitchen printer off leaves the
    // category printers as they were, so both may be off, but these two setters never leave both
    // held as on.
    if (value)
        setSwitch(SettingKey::CategoryKitchenPrintersOn, false);
}

void PrinterSettingState::setCategoryPrinters(bool value)
{
    setSwitch(SettingKey::CategoryKitchenPrintersOn, value);
    if (value)
        setSwitch(SettingKey::KitchenPrinterOn, false);
}

void PrinterSettingState::setText(const QString &key, const QString &value)
{
    KeyConst::saveString(key, value);
    m_texts.insert(key, value);
}

bool PrinterSettingState::resetPrinters()
{
    DbTransaction tx;
    // The chain stops at the first write that fails, so the commit below is tried only after both
    // records were emptied and the category printers deleted. getInfo() holds neither record, so
    // no held value needs refreshing.
    const bool done = KeyConst::saveString(SettingKey::CashPrinterInfo, QString())
        && KeyConst::saveString(SettingKey::KitchenPrinterInfo, QString()) && DBPrinter::deleteAll();
    if (!done || !tx.commit()) {
        AppConst::printLogString(QStringLiteral("printer reset not stored"));
        return false;
    }
    return true;
}

bool PrinterSettingState::setSitting(bool value)
{
    // Turning on is never refused and skips the count. Turning off needs a count of zero; with one
    // left, both the stored and the held value stay on.
    if (!value && DBTable::getSittingCount() != 0)
        return false;
    setSwitch(SettingKey::Sitting, value);
    return true;
}

QCoro::Task<PrinterSettingState::TableReset> PrinterSettingState::resetTables()
{
    // Checked before the service is asked: with 2 active tables the message shows 2 in place of
    // the marker, and no request goes out.
    const int active = DBTable::getActiveTblCount();
    if (active > 0) {
        ApiResponse::showMsg(tr_("active_cnt_table_active").replace(QStringLiteral("{{activecnt}}"),
            QString::number(active)));
        co_return TableReset::Occupied;
    }
    UiHook::current().showProgress();
    const Json reply = co_await cuisineDishAPI::getAllTables();
    // Hidden directly after the wait, so that none of the returns below leaves the spinner
    // showing.
    UiHook::current().hideProgress();
    // A table list arrives as an array, so an object here is an answer without tables. Code 101 is
    // told apart as the no-network case; other objects end as Failed, with no message from this
    // method.
    if (reply.is_object()) {
        if (JsonText::get(reply, "success", {}) == u"101") {
            ApiResponse::showMsg(KeyConst::noNetMsg());
            co_return TableReset::NoNetwork;
        }
        co_return TableReset::Failed;
    }
    // An empty list ends here and leaves the local tables in place, rather than replacing them
    // with nothing.
    if (!reply.is_array() || reply.empty())
        co_return TableReset::Nothing;
    QString why;
    // The whole reply is read before the local tables are touched, so an unreadable list never
    // reaches replaceAll(). The reason in `why` is logged only for that case; a failed replacement
    // is logged as not stored.
    const std::optional<QList<TablePojo>> tables = JsonText::readList<TablePojo>(reply, &TablePojo::fromJson, &why);
    if (!tables || !DBTable::replaceAll(*tables)) {
        AppConst::printLogString(QStringLiteral("table reset refused: ") + (tables ? u"not stored"_qs : why));
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
        co_return TableReset::Broken;
    }
    ApiResponse::showMsg(tr_("reset_table_success"));
    co_return TableReset::Replaced;
}

QCoro::Task<bool> PrinterSettingState::storeCashDrawer(bool on)
{
    waiterAPI::Settings values;
    values.cashDrawer = on ? QStringLiteral("on") : QStringLiteral("off");
    const Json reply = co_await waiterAPI::update_setting(values);
    if (!api_service::isAccepted(reply))
        co_return false;
    // Stored only after the service accepted the value. Being static, this method cannot update
    // m_texts, so an object that shows the switch has to call reread() for the new text.
    KeyConst::saveString(SettingKey::CashDrawer, *values.cashDrawer);
    ApiResponse::showMsg(tr_("update_success_msg"));
    co_return true;
}

PrinterSettingState::CaptainAction PrinterSettingState::captainAction(
    bool running, const QString &address, Platform::OperatingSystem os)
{
    using OS = Platform::OperatingSystem;
    const bool desktop = os == OS::Windows || os == OS::MacOS || os == OS::Linux;
    if (!running && desktop && address.isEmpty())
        return CaptainAction::AskAddress;
    // Stopping needs both a running server and an address. Start covers the rest, for example a
    // phone with no address and a stopped server, which is not asked for one.
    if (running && !address.isEmpty())
        return CaptainAction::Stop;
    return CaptainAction::Start;
}

QString PrinterSettingState::displayTokenHint() const
{
    // Kept in a local because QString::replace() edits the string in place.
    QString hint = tr_("display_token_hint");
    return hint.replace(QStringLiteral("{{waiterId}}"),
        on(SettingKey::TwoDigitDisplayToken) ? QString() : text(SettingKey::WaiterId));
}

QStringList PrinterSettingState::languageChoices()
{
    return {tr_("lang_english"), tr_("lang_arabic")};
}

// Covers Hindi and Spanish although languageChoices() offers only English and Arabic. Any other
// locale, an empty one included, is named as English.
QString PrinterSettingState::languageName(const QString &locale)
{
    if (locale == u"hi")
        return tr_("lang_hindi");
    if (locale == u"es")
        return tr_("lang_spanish");
    if (locale == u"ar")
        return tr_("lang_arabic");
    return tr_("lang_english");
}
