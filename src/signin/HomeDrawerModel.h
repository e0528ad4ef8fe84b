#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

struct DishOrderPojo;

// The side drawer without its widgets: the settings it reads, which entries show and what the
// cash entries do.
class HomeDrawerModel
{
public:
    struct Settings {
        QString business_id, cust_card_membership, wallet_status, wallet_settings, wallet_name, type;
        bool checkfoc = false;
        QString cash_drawer, device_code, allow_cashier_admin;
        // On unless endday_restriction is exactly "off"; on until the settings are read.
        bool enddayRestriction = true;
        bool advance_bank_deposite = false;
    };
    static Settings getData();

    enum class Entry {
        CashIn,
        CashOut,
        BankTransfer,
        Orders,
        LocalOrders,
        Kot,
        Stock,
        Sync,
        EndDay,
        DeviceSummary,
        Admin,
        Settings,
        Queue,
        Customer,
        OnlineTransaction,
        FocOrder,
        Membership,
        Logout
    };
    struct Item {
        Entry entry;
        QString label; // translated
        QString picture; // below "assets/"; empty when an icon is drawn
    };
    static QList<Item> entries(const Settings &s, bool hasSync, bool hasLogout, bool dialogMode);

    enum class CashStep { BalanceCheck, Route, CashDrawerOff };
    // What a cash entry does for the kind ("cashin", "cashout", "bankdeposite", "endday").
    static CashStep cashStep(const QString &kind, const QString &cashDrawer);
    // The route opened once the day's opening balance is there.
    static QString balanceRoute(const QString &kind, bool advanceBankDeposite);
    // The PIN setting that guards an entry: its own when one is stored, else the outlet's.
    static QString pinKey(const QString &entryPinKey);

    // Where the orders entry puts the lines of a re-order: the open order screen empties its
    // order, takes the lines and dish ids into the cart and recomputes its totals. Order entry
    // is above the drawer, so the application installs it at start-up.
    using ReorderCart = std::function<void(const QList<DishOrderPojo> &items, const QList<int> &ids)>;
    static void setReorderCart(ReorderCart cart);
    // The order list's result: a re-order map goes to the cart (true); anything else changes nothing.
    static bool receiveReorder(const QVariant &result);
};
