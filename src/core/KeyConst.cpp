#include "core/KeyConst.h"

#include "core/AppLocalizations.h"
#include "core/DBSavePref.h"
#include "core/InstallationSettings.h"
#include "core/PinHash.h"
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
    QStringLiteral("pin_cancel_order"),
    QStringLiteral("pin_cancel_item_dinein"),
    QStringLiteral("pin_manual_discount"),
    QStringLiteral("pin_duplicate_print"),
    QStringLiteral("pin_change_paymode"),
    QStringLiteral("pin_printer_settings"),
    QStringLiteral("pin_end_day"),
    QStringLiteral("pin_report"),
    QStringLiteral("outlet_pin"),
    QStringLiteral("waiterpin"),
};

// PIN settings that fall back to the installation's default PIN.
const QSet<QString> DEFAULT_PIN_KEYS {
    QStringLiteral("pin_printer_settings"),
    QStringLiteral("pin_cancel_order"),
    QStringLiteral("pin_change_paymode"),
    QStringLiteral("pin_duplicate_print"),
    QStringLiteral("pin_end_day"),
    QStringLiteral("pin_manual_discount"),
};

const QHash<QString, QString> TEXT_DEFAULTS {
    {QStringLiteral("dval"), QStringLiteral("2")},
    {QStringLiteral("amount_point"), QStringLiteral("0")},
    {QStringLiteral("print_minamt"), QStringLiteral("0")},
    {QStringLiteral("listType"), QStringLiteral("grid")},
    {QStringLiteral("colorstyle"), QStringLiteral("multi")},
    {QStringLiteral("custom_service_charge"), QStringLiteral("Service Charge")},
    {QStringLiteral("multikitchen_view"), QStringLiteral("mkstatusview")},
};

const QSet<QString> DEFAULT_ON_KEYS {
    // feature and alert switches
    QStringLiteral("tcust"),
    QStringLiteral("item_master"),
    QStringLiteral("lowstock"),
    QStringLiteral("lowstockpunch"),
    QStringLiteral("dinein_alert"),
    QStringLiteral("allow_item_offer"),
    QStringLiteral("lowstock_alert"),
    QStringLiteral("print_order_type"),
    QStringLiteral("remove_tax_price"),
    QStringLiteral("cashprinter"),
    QStringLiteral("kitchenprinter"),
    QStringLiteral("autoprint"),
    QStringLiteral("quickorder_alert"),
    // bill content
    QStringLiteral("print_logo"),
    QStringLiteral("print_location"),
    QStringLiteral("print_outlet_address"),
    QStringLiteral("print_outlet_phone"),
    QStringLiteral("print_outlet_taxno"),
    QStringLiteral("print_qty_totitem"),
    QStringLiteral("print_token"),
    QStringLiteral("print_invoice_no"),
    QStringLiteral("print_payment_type"),
    QStringLiteral("print_order_by"),
    QStringLiteral("print_cust_name"),
    QStringLiteral("print_cust_address"),
    QStringLiteral("print_cust_phone"),
    QStringLiteral("print_cust_taxno"),
    QStringLiteral("print_cust_cardno"),
    QStringLiteral("print_channel_no"),
    QStringLiteral("print_hsn_no"),
    QStringLiteral("print_trans_id"),
    QStringLiteral("print_subtotal"),
    QStringLiteral("print_order_note"),
    QStringLiteral("print_loyalty_points"),
    QStringLiteral("print_tax_list"),
    QStringLiteral("print_service_charge"),
    QStringLiteral("print_packaging_charge"),
    QStringLiteral("print_delivery_charge"),
    QStringLiteral("print_cash_rounding"),
    QStringLiteral("print_tip"),
    QStringLiteral("print_amount"),
    QStringLiteral("print_discount"),
    QStringLiteral("print_grand_total"),
    QStringLiteral("print_delivery_time"),
    QStringLiteral("print_change_cash"),
    QStringLiteral("print_footer_text"),
    QStringLiteral("print_footer_phone"),
    QStringLiteral("print_brand_name"),
    QStringLiteral("print_footer_img"),
    QStringLiteral("print_default_footer_text"),
    QStringLiteral("print_duplicate"),
};

// The installation's default PIN in stored form, made once per default (hashing is slow on purpose).
QString defaultPinHash()
{
    static QString pin;
    static QString hash;
    const QString current = InstallationSettings::instance().defaultPin;
    if (current != pin || (hash.isEmpty() && !current.isEmpty())) {
        pin = current;
        hash = PinHash::hash(current);
    }
    return hash;
}

bool sameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    ushort diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

KeyConst::SignOutHooks &signOutHooks()
{
    static KeyConst::SignOutHooks hooks;
    return hooks;
}

void emptyCartLists()
{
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
    Writer &blank(std::initializer_list<const char *> keys)
    {
        for (const char *k : keys)
            text(k, QString());
        return *this;
    }
    Writer &text(const char *key, const QString &value)
    {
        ok = KeyConst::saveString(QString::fromLatin1(key), value) && ok;
        return *this;
    }
    Writer &flag(const char *key, bool on)
    {
        ok = KeyConst::saveVal(QString::fromLatin1(key), on) && ok;
        return *this;
    }
    Writer &off(std::initializer_list<const char *> keys)
    {
        for (const char *k : keys)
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
    signOutHooks() = std::move(hooks);
}

KeyConst::Batch::Batch()
    : m_outer(KeyConst::s_batch)
{
    KeyConst::s_batch = this;
}

KeyConst::Batch::~Batch()
{
    if (KeyConst::s_batch == this)
        KeyConst::s_batch = m_outer;
    // An uncommitted batch rolls back with its transaction; its keys stay in the legacy store.
}

bool KeyConst::Batch::commit()
{
    if (m_ended)
        return false;
    m_ended = true;
    if (KeyConst::s_batch == this)
        KeyConst::s_batch = m_outer;
    if (!m_tx.commit())
        return false;
    if (m_outer)
        m_outer->m_legacyKeys.unite(m_legacyKeys);
    else
        for (const QString &key : std::as_const(m_legacyKeys))
            Platform::legacyPrefs().remove(key);
    return true;
}

QString KeyConst::defaultOf(const QString &key, Qt::Orientation orientation)
{
    if (key == QLatin1String("menu_item_row"))
        return orientation == Qt::Vertical ? QStringLiteral("3") : QStringLiteral("5");
    if (DEFAULT_PIN_KEYS.contains(key))
        return defaultPinHash();
    return TEXT_DEFAULTS.value(key);
}

QString KeyConst::retriveString(const QString &key, Qt::Orientation orientation)
{
    const std::optional<QString> stored = DBSavePref::getValue(key);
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
    QString stored = value.isNull() ? QStringLiteral("") : value;
    if (isPinKey(key)) {
        // "No PIN" stays visible as ""; a value already in stored form is not hashed twice.
        if (stored.isEmpty() || stored == NULL_TEXT)
            stored = QStringLiteral("");
        else if (!PinHash::isHash(stored))
            stored = PinHash::hash(stored);
    }
    if (!DBSavePref::upsert(key, stored))
        return false;
    removeFromLegacy(key);
    return true;
}

bool KeyConst::saveVal(const QString &key, std::optional<bool> flag)
{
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
    w.blank({"rest_id", "restaurant_img", "restaurant_name", "restaurant_email", "waiterid", "username", "updatetime"});
    w.flag("iswaiter", false);
    w.blank({"daily_balance_id", "cash_drawer", "emails", "brandname", "brand_id", "truck_inv", "type"});
    w.flag("askpin", false);
    w.text("dval", QStringLiteral("2"))
        .blank({"packaging_charge"})
        .flag("isRoundFmt", false)
        .blank({"roundinfo", "outlet_pin"})
        .text("amount_point", QStringLiteral("0"));
    w.off({"online_order", "qty_dialog", "cust_app"}).blank({"device_code"}).flag("print_barcode", false);
    emptyCartLists();
    w.flag("checkfoc", false)
        .text("foc_limit_val", QStringLiteral("200"))
        .text("foc_used_val", QStringLiteral("0"))
        .blank({"foc_dt", "advance_order", "max_date"});
    w.off({"allow_dt", "default_dinein"});
    w.blank({"reseller_id", "last_quick_order", "foodcourt_id", "foodcourt_uniq_id", "business_id"});
    w.step(clearTables(signOutHooks().outletTables));
    return batch.commit() && w.ok;
}

bool KeyConst::logoutWaiter()
{
    Batch batch;
    Writer w;
    w.blank({"waiterid", "username", "role", "selview", "order_token"});
    w.flag("iswaiter", false)
        .blank({"daily_balance_id", "waiterpin"})
        .flag("cashier_per", true)
        .text("allow_barcode", FALSE_TEXT);
    w.blank({"display_token", "dt_date", "topic", "Kiosk", "user_token"});
    w.flag("category_tag", false);
    emptyCartLists();
    w.step(clearTables(signOutHooks().staffTables));
    // A device-code terminal signs the outlet out with its staff; done before returning, so a
    // sign-in that follows cannot be blanked by it.
    if (!retriveString(QStringLiteral("device_code")).isEmpty())
        w.step(logoutOutlet());
    return batch.commit() && w.ok;
}

bool KeyConst::logoutKitchen()
{
    Batch batch;
    Writer w;
    w.blank({"username", "waiterid", "role", "selview"});
    if (!retriveString(QStringLiteral("device_code")).isEmpty())
        w.step(logoutOutlet());
    w.blank({"server_lasttime"});
    return batch.commit() && w.ok;
}
