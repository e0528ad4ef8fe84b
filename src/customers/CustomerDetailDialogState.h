#pragma once

#include "orders/CustStatisticsPojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

// What the customer analytics dialog shows of one phone: the figures kept for the open order
// when they are that phone's, else those the service sends a moment after the dialog opens.
class CustomerDetailDialogState : public QObject
{
    Q_OBJECT
public:
    explicit CustomerDetailDialogState(QString phone, QObject *parent = nullptr);

    const QString &phone() const { return m_phone; }
    // None until loaded; it stays none when the service could not be asked or read.
    const std::optional<CustStatisticsPojo> &record() const { return m_record; }

    // Takes the kept figures of this phone at once, or asks the service 10 ms later.
    void open();

    // "1) Rs 120.00 - Bistro(Pune)": the position from 1, the sales and the outlet with its city.
    static QString outletrow(int i, const OutletVisited &outlet, const QString &currency);
    // "1) Tea X 3"
    static QString itemRow(int i, const TopItems &item);
    // The currency text before the amount in the outlet's decimals.
    static QString money(const QString &currency, const QString &amount);

signals:
    void changed();

private:
    // Runs on when the dialog has gone: the figures are still kept for the order.
    static QCoro::Task<void> getDetail(QPointer<CustomerDetailDialogState> self, QString phone);

    QString m_phone;
    std::optional<CustStatisticsPojo> m_record;
};
