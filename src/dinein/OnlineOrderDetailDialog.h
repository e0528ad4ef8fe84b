#pragma once

#include "orders/OrderDetailPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class VelkoButton;

// The lines guests ordered from their phones, for the staff to accept. The accept action answers
// whether they were accepted; only then does the dialog close, with true.
class OnlineOrderDetailDialog : public QWidget
{
    Q_OBJECT
public:
    using Accept = std::function<QCoro::Task<bool>()>;

    OnlineOrderDetailDialog(
        const QList<OrderDetailPojo> &lines, Accept accept, QWidget *context, QWidget *parent = nullptr);
    // True when accepted; false when closed otherwise.
    static QCoro::Task<bool> open(QWidget *context, QList<OrderDetailPojo> lines, Accept accept);

    QList<QLabel *> entries() const { return m_entries; }
    VelkoButton *acceptButton() const { return m_accept; }
    void acceptClick();

private:
    Accept m_acceptAction;
    QList<QLabel *> m_entries;
    VelkoButton *m_accept = nullptr;
    bool m_accepting = false; // one request at a time
};
