#pragma once

#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class Navigator;
class PlaceOrderProvider;
class QLabel;
class VelkoFilledButton;
class VelkoSearch;
class VelkoTextController;
class WalletDialogState;

// The one layout of the three wallet dialogs of checkout: the title bar with its close box, the
// search field, the customer block with the payable and balance lines, and the top-up, balance
// check and confirm buttons. It closes with {"bal", "cust"} or nothing.
class WalletDialog : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Customer, Canteen, FoodCourt };
    struct Args {
        Kind kind = Kind::Customer;
        QString payable; // the bill total as a decimal text
        std::optional<CustomerPojo> customer {}; // Customer: a phone searched at once
        std::optional<OfflineOrder> tableOrder {}; // Customer: the table order's phone, searched at once
    };

    // `provider` gives the currency; `navigator` the top-up and add-member routes (none: not offered).
    WalletDialog(Args args, const PlaceOrderProvider &provider, Navigator *navigator, QWidget *context = nullptr,
        QWidget *parent = nullptr);
    // The result map, or none when closed.
    static QCoro::Task<std::optional<QVariantMap>> open(
        QWidget *context, Args args, const PlaceOrderProvider &provider, Navigator *navigator);

    WalletDialogState &state() { return *m_state; }
    VelkoSearch *searchField() const { return m_search; }
    QWidget *customerBlock() const { return m_block; }
    QLabel *balanceLine() const { return m_balance; }
    QLabel *messageLine() const { return m_message; }
    VelkoFilledButton *checkButton() const { return m_check; }
    VelkoFilledButton *addButton() const { return m_add; }
    VelkoFilledButton *confirmButton() const { return m_confirm; }

private:
    void rebuild();
    QLabel *line(const QString &name);
    QCoro::Task<QVariant> push(QString name, QVariant argument);

    WalletDialogState *m_state;
    const PlaceOrderProvider &m_provider;
    QPointer<Navigator> m_navigator;
    VelkoTextController *m_text;
    VelkoSearch *m_search;
    QWidget *m_block;
    QLabel *m_name;
    QLabel *m_phone;
    QLabel *m_tax;
    QLabel *m_payable;
    QLabel *m_balance;
    QLabel *m_message;
    VelkoFilledButton *m_check;
    VelkoFilledButton *m_add;
    VelkoFilledButton *m_confirm;
};
