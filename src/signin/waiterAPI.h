#pragma once

#include "core/Json.h"
#include "orders/Waiter.h"
#include "signin/WaiterLogin.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

class QWidget;

// Staff requests.
class waiterAPI
{
public:
    // The cash moves and bank deposits of the cash day (waiterAPICash.cpp).
    // cash_flow_entry under the busy spinner, with the texts of 101 and 102; "pay_mode" only when
    // `payMode` is not empty. The reply as it came.
    static QCoro::Task<Json> addcashFlow(
        QString type, QString cashAmt, QString description, QString payMode, QString catId, QWidget *context);
    // merchant_app_delete_cash_flow_entry under the busy spinner; a map reply with "success" always
    // says how it went (101, 102, "Delete Successfully" for 1, else "Delete failed").
    static QCoro::Task<Json> removeCashFlowEntry(QString cashflowId, QWidget *context);
    // update_bank_deposite, stamped with the time it is built; bank_deposite_history;
    // delete_bank_deposite_entry. Each under the busy spinner, with the texts of 101 and 102.
    static QCoro::Task<Json> bankTransfer(QString bankDeposite, QString note, QWidget *context);
    static QCoro::Task<Json> getBankHistory(QWidget *context);
    static QCoro::Task<Json> deleteBankDeposite(QString dailyBalanceId, QString depositeTime, QWidget *context);
    // get_date_wise_data_for_bank_deposit ("yyyy-MM-dd" dates), no spinner, no message.
    static QCoro::Task<Json> getDepositData(QString startDate, QString endDate);
    // add_advance_bank_deposit with the JSON body as given, under the busy spinner, with the
    // texts of 101 and 102.
    static QCoro::Task<Json> sendBankDeposit(Json body, QWidget *context);

    // get_salesman, no spinner: a reply that is no list (a failure map, or null, text, a number)
    // unchanged, else one Waiter per element. A list with an unreadable member gives the
    // failure map {"success": 102}, so the caller never stores half a list.
    static QCoro::Task<std::variant<Json, QList<Waiter>>> getSalesman();
    // get_waiters under the busy spinner: the staff list, or an empty list on any failure
    // (no network opens the dialog with a retry, a failed request shows the error text). A
    // retry's list is the one returned.
    static QCoro::Task<QList<Waiter>> getWaiters();
    // get_waiters_and_drivers_list, no spinner, no message: the reply as it came.
    static QCoro::Task<Json> getUsers();
    // waiter_login under the busy spinner. None when no reply could be used: no network (after the
    // dialog, whose retry sends the same sign-in and is answered here like the first), a failed
    // request or a reply that cannot be read (the error text is shown).
    static QCoro::Task<std::optional<WaiterLogin>> waiterLogin(
        QWidget *context, QString username, QString password, QString checkpin, QString deviceId);
    // change_waiter_device_id for this terminal, under the busy spinner. No network opens the
    // dialog (its retry only repeats that there is none) and a failure shows the error text; they
    // come back as a reply of that success code.
    static QCoro::Task<WaiterLogin> changeWaiterDevice(QWidget *context, QString userId);
    // cashier_change_pwd for the signed-in staff member; the reply map.
    static QCoro::Task<Json> changepwd(QString currentPassword, QString newPassword);
    struct BalanceExtras {
        std::optional<QString> expactedAmt, diffAmt, reason, denomination;
    };
    // balance_entry: type "opening" or "closing".
    static QCoro::Task<Json> updateBalance(
        QString type, QString balance, QString dailyBalanceId, BalanceExtras extras = {});
    // update_opening_balance: the open day's opening balance changed, with the reason.
    static QCoro::Task<Json> changeOpeningBal(QWidget *context, QString balance, QString reason);
    // The outlet values to change; only those given are sent.
    struct Settings {
        std::optional<QString> emails;
        std::optional<QString> cashDrawer;
        std::optional<QString> name;
        std::optional<QString> address;
        std::optional<QString> phno;
        std::optional<QString> gstno;
    };
    // menu_settings under the busy spinner; 101 and 102 show their texts. Returns the reply.
    static QCoro::Task<Json> update_setting(Settings values);
    // register_device_socket: a reply with success 1 carries `user_token`.
    static QCoro::Task<Json> registerDeviceSocket(QWidget *context);
    // waiter_logout, under the busy spinner.
    static QCoro::Task<Json> waiterLogout(QWidget *context);
    // kitchen_mngr_logout, under the busy spinner.
    static QCoro::Task<Json> kitchen_logout(QWidget *context);
    // check_daily_bal_add, under the busy spinner: `daily_balance_addded` and `balance_id`.
    static QCoro::Task<Json> dailybalanceInfo(QWidget *context);
    // get_balance, no spinner and no message: the open day's figures.
    static QCoro::Task<Json> balanceInfo();
    // get_summary_by_end_day_id, no spinner and no message: the figures of a closed day.
    static QCoro::Task<Json> balanceSummary(QString balanceId);
    // get_end_day_item_summary_report, no spinner and no message: the items sold between the times.
    static QCoro::Task<Json> getItems(QString opTime, QString clTime);
    // get_balance_cashier_wise, no spinner and no message: the open day's figures per cashier.
    static QCoro::Task<Json> cashierbalanceInfo();
};
