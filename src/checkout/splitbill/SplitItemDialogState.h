#pragma once

#include "catalog/PaymentMode.h"
#include "checkout/PaymentIntegrateHelper.h"
#include "checkout/splitbill/SplitBillModel.h"
#include "orders/OfflineOrder.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class SettlementPorts;

// Pays the parts of a split table order one at a time. A part's writes (its new row, the moved
// lines, the finish, its discount columns and the table) stand or fall together; its bill prints
// once they stand and its lines lower the stock (the last part of all is the split order, which the
// payment page's success page settles).
class SplitItemDialogState : public QObject
{
    Q_OBJECT
public:
    static inline const QString FINISH_ORDER = QStringLiteral("finishOrder");
    static inline const QString RESET_ORDER = QStringLiteral("resetOrder");

    SplitItemDialogState(OfflineOrder splitOrder, QList<SplitPart> parts, QObject *parent = nullptr);

    // The payment types and the all-lines flag.
    void getData();

    const QList<SplitPart> &parts() const { return m_parts; }
    const QList<PaymentMode> &paymentTypes() const { return m_types; }
    const OfflineOrder &splitOrder() const { return m_split; }
    bool allLines() const { return m_allLines; }
    bool charging() const { return m_charging; }
    // The chosen type's name, kept beside the part's pay_mode.
    QString typeName(int index) const { return m_typeNames.value(index); }
    std::optional<PaymentMode> chosenType(int index) const;

    // A part without a type gets the first one.
    void defaultType(int index);
    void setType(int index, const PaymentMode &type);
    void setCustomer(int index, const QString &name, const QString &phone);

    // Numbers the part and pays it; closes the dialog after the last part. Nothing while another
    // charge runs.
    QCoro::Task<void> charge(int index);
    QCoro::Task<void> checkPayment(OfflineOrder order, int index);
    QCoro::Task<void> allowOnlinePayment(QString provider, QString type, OfflineOrder order, int index);
    QCoro::Task<void> paymentDinein(OfflineOrder order, int index, QString txnId = QString());
    // The split order's open lines back into the cart; the dialog closes with "resetOrder". Nothing
    // while a charge runs, unless that charge gives up.
    void backToOrder(bool evenWhileCharging = false);

    // The bill prints and the stock; the dialog gives the cash printer's when none is set.
    std::shared_ptr<SettlementPorts> ports;
    // The dialogs of an electronic payment.
    PaymentDialogs payment;
    QPointer<QObject> context; // where the requests show their spinner

signals:
    void changed();
    // The part's lines, by position in the split screen's list, are paid.
    void partPaid(const QList<int> &positions);
    void closeRequested(const QString &result);

private:
    bool isLastOfAll(int index) const { return m_allLines && m_parts.size() == 1 && index == 0; }
    // The rows of one charge, on the caller's transaction; the id of the row that took the part.
    std::optional<QString> store(OfflineOrder &order, const SplitPart &part, bool lastOfAll) const;
    // The split order's stored lines are those the parts were drawn from (those of the parts paid
    // since gone with them); else nothing is paid, the cashier is told, and the cart is drawn again.
    bool linesStillHold() const;
    void refuseChangedLines();
    void release();

    OfflineOrder m_split;
    QList<SplitPart> m_parts;
    QList<QString> m_typeNames;
    QList<PaymentMode> m_types;
    bool m_allLines = false;
    QStringList m_expected; // DBOfflineOrderDetail::billedLines of the split order, less the paid parts
    bool m_charging = false;
};
