#pragma once

#include "checkout/OrderSuccessDialogState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The full-window page after every saved order: the amount, the change and the after-sale
// buttons. "new_order" closes it; it returns nothing.
class OrderSuccessDialog : public QWidget
{
    Q_OBJECT
public:
    // `provider` outlives the page; `prints` as for the state.
    OrderSuccessDialog(SendOrderPojo orderRecord, std::optional<OfflineOrder> tableOrder, QString orderAction,
        int billPrints, const PlaceOrderProvider &provider, std::unique_ptr<OrderSuccessPrints> prints = {},
        QWidget *parent = nullptr);

    // Shows the page over `context` and completes once it has closed.
    static QCoro::Task<void> open(QWidget *context, SendOrderPojo orderRecord, std::optional<OfflineOrder> tableOrder,
        QString orderAction, int billPrints, const PlaceOrderProvider &provider);

    // The settlement's form: over the payment screen, or the active window when it is not a widget.
    static QCoro::Task<void> openOver(QObject *screen, SendOrderPojo orderRecord, QString orderAction, int billPrints,
        const PlaceOrderProvider &provider);

    OrderSuccessDialogState &state() { return m_state; }

private:
    void rebuild();

    OrderSuccessDialogState m_state;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
};
