#pragma once

#include "catalog/DiscountPojo.h"
#include "checkout/splitbill/SplitBillModel.h"
#include "orders/OfflineOrder.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaType>
#include <QWidget>
#include <optional>

class AppScope;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class VelkoCheckBox;

// What the split screen is pushed with.
struct SplitBillArgs {
    QString orderId;
    QString grand; // the order's grand total before bill discount and service charge
    std::optional<DiscountPojo> discountPojo;
};
Q_DECLARE_METATYPE(SplitBillArgs)

// Divides the lines of a running table order into parts, each then paid as an order of its own.
// Pops with "finishOrder" or "resetOrder" as the payment dialog closes; its back control pops
// with nothing.
class SplitBillScreen : public QWidget
{
    Q_OBJECT
public:
    SplitBillScreen(AppScope &scope, SplitBillArgs args, QWidget *parent = nullptr);

    const SplitBillModel &model() const { return m_model; }
    const OfflineOrder &order() const { return m_order; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *doneButton() const { return m_done; }
    // The chips of the parts, then the check boxes of the lines, by position.
    QList<QPushButton *> chips() const;
    VelkoCheckBox *lineBox(int position) const;
    QWidget *lineRow(int position) const;
    // The current part's amount as shown, the currency before it.
    QString amountText() const { return m_amountText; }

    void getData();
    void cal();
    QCoro::Task<void> doneClick();

private:
    void rowUI();
    QWidget *itemRow(int position);
    void tapLine(int position);

    AppScope &m_scope;
    SplitBillArgs m_args;
    SplitBillModel m_model;
    OfflineOrder m_order;
    QString m_currency;
    QString m_showPriceWt;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_done = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QVBoxLayout *m_totals = nullptr;
    QWidget *m_chipRow = nullptr;
    QString m_amountText;
    QWidget *m_box = nullptr;
    bool m_doing = false;
};
