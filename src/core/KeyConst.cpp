/*
 * Reads and writes the settings held in the database, supplying defaults on reads, hashing PINs on
 * writes and resetting whole groups of settings at sign-out. A write goes through saveString,
 * which upserts the value and then drops the key's older copy from the legacy preferences, at once
 * or when the enclosing Batch commits. The innermost open Batch is shared through the static
 * s_batch, so writes join it without being handed it. The sign-out resets chain their writes
 * through Writer inside a Batch and call hooks, which must be installed beforehand, for carts and
 * tables.
 */
#include "core/KeyConst.h"

#include "core/AppLocalizations.h"
#include "core/DBSavePref.h"
#include "core/InstallationSettings.h"
#include "core/PinHash.h"
#include "core/SettingKeys.h"
#include "platform/LegacyPrefs.h"
#include "platform/Platform.h"

#include <QHash>
#include <QStringList>

namespace {

const QString NULL_TEXT = QStringLiteral("null");
const QString TRUE_TEXT = QStringLiteral("true");
const QString FALSE_TEXT = QStringLiteral("false");

// The PIN settings of protected actions, the outlet PIN and the staff PIN.
const QSet<QString> PIN_KEYS {
    SettingKey::PinCancelOrder,
    SettingKey::PinCancelItemDinein,
    SettingKey::PinManualDiscount,
    SettingKey::PinDuplicatePrint,
    SettingKey::PinChangePayMode,
    SettingKey::PinPrinterSettings,
    SettingKey::PinEndDay,
    SettingKey::PinReport,
    SettingKey::OutletPin,
    SettingKey::WaiterPin,
};

// PIN settings that fall back to the installation's default PIN.
const QSet<QString> DEFAULT_PIN_KEYS {
    SettingKey::PinPrinterSettings,
    SettingKey::PinCancelOrder,
    SettingKey::PinChangePayMode,
    SettingKey::PinDuplicatePrint,
    SettingKey::PinEndDay,
    SettingKey::PinManualDiscount,
};

// Used by defaultOf for keys without a special rule; a key missing here reads as a null text.
// logoutOutlet writes the DecimalPlaces and AmountPoint values out again, so a change to either
// belongs in both places.
const QHash<QString, QString> TEXT_DEFAULTS {
    {SettingKey::DecimalPlaces, QStringLiteral("2")},
    {SettingKey::AmountPoint, QStringLiteral("0")},
    {SettingKey::PrintMinAmount, QStringLiteral("0")},
    {SettingKey::ListType, QStringLiteral("grid")},
    {SettingKey::ColorStyle, QStringLiteral("multi")},
    {SettingKey::CustomServiceCharge, QStringLiteral("Service Charge")},
    {SettingKey::MultiKitchenView, QStringLiteral("mkstatusview")},
};

// Consulted by retriveVal only while a key has no stored value. Any stored text other than "true",
// including "", turns the setting off even if it is listed here.
const QSet<QString> DEFAULT_ON_KEYS {
    // feature and alert switches
    SettingKey::TakeCustomer,
    SettingKey::ItemMaster,
    SettingKey::LowStock,
    SettingKey::LowStockPunch,
    SettingKey::DineinAlert,
    SettingKey::AllowItemOffer,
    SettingKey::LowStockAlert,
    SettingKey::PrintOrderType,
    SettingKey::RemoveTaxPrice,
    SettingKey::CashPrinterOn,
    SettingKey::KitchenPrinterOn,
    SettingKey::AutoPrint,
    SettingKey::QuickOrderAlert,
    // bill content
    SettingKey::PrintLogo,
    SettingKey::PrintLocation,
    SettingKey::PrintOutletAddress,
    SettingKey::PrintOutletPhone,
    SettingKey::PrintOutletTaxNo,
    SettingKey::PrintQtyTotalItems,
    SettingKey::PrintToken,
    SettingKey::PrintInvoiceNo,
    SettingKey::PrintPaymentType,
    SettingKey::PrintOrderBy,
    SettingKey::PrintCustomerName,
    SettingKey::PrintCustomerAddress,
    SettingKey::PrintCustomerPhone,
    SettingKey::PrintCustomerTaxNo,
    SettingKey::PrintCustomerCardNo,
    SettingKey::PrintChannelNo,
    SettingKey::PrintHsnNo,
    SettingKey::PrintTransId,
    SettingKey::PrintSubtotal,
    SettingKey::PrintOrderNote,
    SettingKey::PrintLoyaltyPoints,
    SettingKey::PrintTaxList,
    SettingKey::PrintServiceCharge,
    SettingKey::PrintPackagingCharge,
    SettingKey::PrintDeliveryCharge,
    SettingKey::PrintCashRounding,
    SettingKey::PrintTip,
    SettingKey::PrintAmount,
    SettingKey::PrintDiscount,
    SettingKey::PrintGrandTotal,
    SettingKey::PrintDeliveryTime,
    SettingKey::PrintChangeCash,
    SettingKey::PrintFooterText,
    SettingKey::PrintFooterPhone,
    SettingKey::PrintBrandName,
    SettingKey::PrintFooterImg,
    SettingKey::PrintDefaultFooterText,
    SettingKey::PrintDuplicate,
};

// The installation's default PIN in stored form, made once per default (hashing is slow on purpose).
QString defaultPinHash()
{
    static QString pin;
    static QString hash;
    const QString current = InstallationSettings::instance().defaultPin;
    // The second condition retries when an earlier attempt left no hash for a non-empty PIN. While
    // the default PIN has been empty from the start, neither condition holds and the result stays
    // empty, which checkPin reports as NotSet.
    if (current != pin || (hash.isEmpty() && !current.isEmpty())) {
        pin = current;
        hash = PinHash::hash(current);
    }
    return hash;
}

// Differences are gathered over the full length instead of stopping at the first, so the time
// taken does not depend on where the texts differ. For "1234" and "1235" only the last pair
// differs, 0x34 ^ 0x35 = 1, so diff ends as 1 and the result is false.
bool sameText(const QString &a, const QString &b)
{
    // Equal lengths are also what keeps b[i] in range in the loop.
    if (a.size() != b.size())
        return false;
    ushort diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

KeyConst::SignOutHooks &signOutHooks()
{
    // A function-local static is built on first use, so the hooks exist whenever they are first
    // asked for.
    static KeyConst::SignOutHooks hooks;
    return hooks;
}

void emptyCartLists()
{
    // This hook is optional and returns nothing, so unlike the table hooks it cannot make a reset
    // report failure.
    if (signOutHooks().emptyCart)
        signOutHooks().emptyCart();
}

// The area tables a reset empties; a reset without them installed has not done its work.
bool clearTables(const std::function<bool()> &clear)
{
    return clear && clear();
}

// Writes in order; remembers whether any write failed.
class Writer
{
public:
    // Stores "" instead of deleting the setting. retriveString then returns "" and not the key's
    // default, so a setting that must go back to a default needs text() or flag() with that value.
    Writer &blank(std::initializer_list<QLatin1StringView> keys)
    {
        for (QLatin1StringView k : keys)
            text(k, QString());
        return *this;
    }
    Writer &text(QLatin1StringView key, const QString &value)
    {
        // The save stands left of && so that it still runs after an earlier failure; swapped, the
        // first failed write would skip all later ones.
        ok = KeyConst::saveString(key, value) && ok;
        return *this;
    }
    Writer &flag(QLatin1StringView key, bool on)
    {
        ok = KeyConst::saveVal(key, on) && ok;
        return *this;
    }
    Writer &off(std::initializer_list<QLatin1StringView> keys)
    {
        for (QLatin1StringView k : keys)
            flag(k, false);
        return *this;
    }
    Writer &step(bool done)
    {
        ok = done && ok;
        return *this;
    }
    bool ok = true;
};

} // namespace

void KeyConst::setSignOutHooks(SignOutHooks hooks)
{
    // Replaces the whole set: a hook left empty in the new set is gone, even if it was installed
    // before.
    signOutHooks() = std::move(hooks);
}

// Remembers the batch that was current and takes its place, which forms a stack. Batches must
// therefore end in reverse order of their creation, as scoped locals do.
KeyConst::Batch::Batch()
    : m_outer(KeyConst::s_batch)
{
    KeyConst::s_batch = this;
}

KeyConst::Batch::~Batch()
{
    // After commit() the outer batch is already current again, so this acts only for a batch that
    // was never committed.
    if (KeyConst::s_batch == this)
        KeyConst::s_batch = m_outer;
    // An uncommitted batch rolls back with its transaction; its keys stay in the legacy store.
}

bool KeyConst::Batch::commit()
{
    if (m_ended)
        return false;
    // The batch ends and stops being current before the transaction is committed, so even a failed
    // commit cannot be retried, and later writes no longer collect their keys here.
    m_ended = true;
    if (KeyConst::s_batch == this)
        KeyConst::s_batch = m_outer;
    if (!m_tx.commit())
        return false;
    // An inner commit is not final while an outer batch is open. Its keys pass to the outer batch,
    // and the legacy copies are removed only when the outermost one commits; if that rolls back,
    // they are still there.
    if (m_outer)
        m_outer->m_legacyKeys.unite(m_legacyKeys);
    else
        for (const QString &key : std::as_const(m_legacyKeys))
            Platform::legacyPrefs().remove(key);
    return true;
}

QString KeyConst::defaultOf(const QString &key, Qt::Orientation orientation)
{
    if (key == SettingKey::MenuItemRow)
        return orientation == Qt::Vertical ? QStringLiteral("3") : QStringLiteral("5");
    // PinCancelItemDinein, PinReport, OutletPin and WaiterPin are PIN keys outside this set, so
    // while unwritten they have no default and checkPin gives NotSet.
    if (DEFAULT_PIN_KEYS.contains(key))
        return defaultPinHash();
    return TEXT_DEFAULTS.value(key);
}

QString KeyConst::retriveString(const QString &key, Qt::Orientation orientation)
{
    const std::optional<QString> stored = DBSavePref::getValue(key);
    // A stored "" is a real value and does not fall back. A PinCancelOrder saved as "" therefore
    // means no PIN, while an unwritten one gets the installation's default PIN.
    if (!stored || *stored == NULL_TEXT)
        return defaultOf(key, orientation);
    return *stored;
}

bool KeyConst::retriveVal(const QString &key)
{
    const std::optional<QString> stored = DBSavePref::getValue(key);
    if (!stored)
        return DEFAULT_ON_KEYS.contains(key);
    return *stored == TRUE_TEXT;
}

bool KeyConst::isPinKey(const QString &key)
{
    return PIN_KEYS.contains(key);
}

bool KeyConst::saveString(const QString &key, const QString &value)
{
    // The "null" text must not be stored for a PIN, since retriveString would read it as unwritten
    // and could bring the default PIN back.
    QString stored = value.isNull() ? QStringLiteral("") : value;
    if (isPinKey(key)) {
        // "No PIN" stays visible as ""; a value already in stored form is not hashed twice.
        if (stored.isEmpty() || stored == NULL_TEXT)
            stored = QStringLiteral("");
        else if (!PinHash::isHash(stored))
            stored = PinHash::hash(stored);
    }
    // The legacy copy goes only after the database has taken the value, so a refused write leaves
    // the older copy in place.
    if (!DBSavePref::upsert(key, stored))
        return false;
    removeFromLegacy(key);
    return true;
}

bool KeyConst::saveVal(const QString &key, std::optional<bool> flag)
{
    // No value is stored as "false", so a key from DEFAULT_ON_KEYS is switched off by it and does
    // not return to its default.
    return saveString(key, flag.value_or(false) ? TRUE_TEXT : FALSE_TEXT);
}

void KeyConst::removeFromLegacy(const QString &key)
{
    if (s_batch)
        s_batch->m_legacyKeys.insert(key);
    else
        Platform::legacyPrefs().remove(key);
}

KeyConst::PinCheck KeyConst::checkPin(const QString &key, const QString &code)
{
    const QString stored = retriveString(key);
    if (stored.isEmpty())
        return PinCheck::NotSet;
    if (PinHash::isHash(stored))
        return PinHash::verify(code, stored) ? PinCheck::Accepted : PinCheck::Rejected;
    // A PIN left in the clear by an older version: compare it, and store it hashed once it matched.
    if (code.isEmpty() || !sameText(code, stored))
        return PinCheck::Rejected;
    // For other keys saveString would not hash, so rewriting would change nothing. The result of
    // the save is not used: if it fails, the code is still accepted and the clear text is compared
    // again next time.
    if (isPinKey(key))
        saveString(key, code);
    return PinCheck::Accepted;
}

QString KeyConst::noNetMsg()
{
    return AppLocalizations::of().translate(QStringLiteral("api_no_net_msg"));
}

QString KeyConst::apiCatchErrorMsg()
{
    return AppLocalizations::of().translate(QStringLiteral("api_catch_error_msg"));
}

// Chosen when the program is built, not at run time; a system not tested here, such as desktop
// Linux, gets the name without a suffix.
QString KeyConst::getPlatform()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("tavikorn_android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("tavikorn_ios");
#elif defined(Q_OS_WIN)
    return QStringLiteral("tavikorn_windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("tavikorn_macos");
#else
    return QStringLiteral("tavikorn");
#endif
}

bool KeyConst::logoutOutlet()
{
    Batch batch;
    Writer w;
    w.blank({SettingKey::RestId, SettingKey::RestaurantImg, SettingKey::RestaurantName, SettingKey::RestaurantEmail,
        SettingKey::WaiterId, SettingKey::UserName, SettingKey::UpdateTime});
    w.flag(SettingKey::IsWaiter, false);
    w.blank({SettingKey::DailyBalanceId, SettingKey::CashDrawer, SettingKey::ReportEmails, SettingKey::BrandName,
        SettingKey::BrandId, SettingKey::RecipeInventory, SettingKey::BusinessType});
    w.flag(SettingKey::AskPin, false);
    // These get explicit values because a blanked setting would read as "" and not as "2" or "0".
    // The blanked OutletPin makes checkPin answer NotSet.
    w.text(SettingKey::DecimalPlaces, QStringLiteral("2"))
        .blank({SettingKey::PackagingCharge})
        .flag(SettingKey::IsRoundingOn, false)
        .blank({SettingKey::RoundingInfo, SettingKey::OutletPin})
        .text(SettingKey::AmountPoint, QStringLiteral("0"));
    w.off({SettingKey::OnlineOrder, SettingKey::QuantityDialog, SettingKey::CustomerApp})
        .blank({SettingKey::DeviceCode})
        .flag(SettingKey::PrintBarcode, false);
    emptyCartLists();
    w.flag(SettingKey::CheckFoc, false)
        .text(SettingKey::FocLimitVal, QStringLiteral("200"))
        .text(SettingKey::FocUsedVal, QStringLiteral("0"))
        .blank({SettingKey::FocDate, SettingKey::AdvanceOrder, SettingKey::AdvanceOrderMaxDate});
    w.off({SettingKey::AllowDisplayToken, SettingKey::DefaultDinein});
    w.blank({SettingKey::ResellerId, SettingKey::LastQuickOrder, SettingKey::FoodCourtId, SettingKey::FoodCourtUniqId,
        SettingKey::BusinessId});
    w.step(clearTables(signOutHooks().outletTables));
    // The commit comes first so that a failed step does not skip it: the remaining writes are
    // still committed, and the false result tells the caller that something failed.
    return batch.commit() && w.ok;
}

bool KeyConst::logoutWaiter()
{
    Batch batch;
    Writer w;
    w.blank({SettingKey::WaiterId, SettingKey::UserName, SettingKey::StaffRole, SettingKey::SelectedView,
        SettingKey::OrderToken});
    // CashierPermission is not among the default-on keys, so it has to be written as true to read
    // as on after the reset.
    w.flag(SettingKey::IsWaiter, false)
        .blank({SettingKey::DailyBalanceId, SettingKey::WaiterPin})
        .flag(SettingKey::CashierPermission, true)
        .text(SettingKey::AllowBarcode, FALSE_TEXT);
    w.blank({SettingKey::DisplayToken, SettingKey::DisplayTokenDate, SettingKey::Topic, SettingKey::KioskUrl,
        SettingKey::UserToken});
    w.flag(SettingKey::CategoryTag, false);
    emptyCartLists();
    w.step(clearTables(signOutHooks().staffTables));
    // A device-code terminal signs the outlet out with its staff; done before returning, so a
    // sign-in that follows cannot be blanked by it.
    if (!retriveString(SettingKey::DeviceCode).isEmpty())
        w.step(logoutOutlet());
    return batch.commit() && w.ok;
}

bool KeyConst::logoutKitchen()
{
    Batch batch;
    Writer w;
    w.blank({SettingKey::UserName, SettingKey::WaiterId, SettingKey::StaffRole, SettingKey::SelectedView});
    // The device code must be read before logoutOutlet blanks it. That call opens its own Batch
    // nested in this one, so its legacy removals wait for the commit below. Without a device code,
    // this reset touches neither carts nor tables.
    if (!retriveString(SettingKey::DeviceCode).isEmpty())
        w.step(logoutOutlet());
    w.blank({SettingKey::ServerLastTime});
    return batch.commit() && w.ok;
}
