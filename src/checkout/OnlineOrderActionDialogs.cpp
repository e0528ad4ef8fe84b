/*
 * Fills a set of callbacks through which the order actions can question the cashier without
 * handling widgets themselves. Each callback casts the QObject it is given to the screen it opens
 * over and answers false or none when that fails. Otherwise it waits for its dialog and passes on
 * the answer.
 */
#include "checkout/OnlineOrderActionDialogs.h"

#include "dinein/WaiterLoginDialog.h"
#include "online/CancelDeliveryOrderDialog.h"
#include "online/DispatchDialog.h"
#include "online/PreparationTimeDialog.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <QWidget>
#include <memory>

DeliveryOrderDialogs onlineOrderActionDialogs()
{
    DeliveryOrderDialogs d;
    d.confirm = [](QObject *context, QString title, QString message) -> QCoro::Task<bool> {
        QWidget *screen = qobject_cast<QWidget *>(context);
        if (!screen)
            co_return false;
        const std::optional<QVariant> answer
            = co_await velkoAlert::openAlertDialog(screen, new ConfirmationAlert(title, message, {}, {}, screen));
        // Only the text "yes" confirms; closing the alert or any other answer counts as no.
        co_return answer && answer->toString() == u"yes";
    };
    d.pinPad = [](QObject *context, QString title, std::function<bool(const QString &)> check) -> QCoro::Task<bool> {
        QWidget *screen = qobject_cast<QWidget *>(context);
        if (!screen)
            co_return false;
        // A wrong code leaves the pad open (the check says why); only the back arrow closes it empty.
        auto pad = std::make_shared<QPointer<WaiterLoginDialog>>();
        // The check needs the page, which does not exist until its constructor returns, so it
        // reaches it through a shared holder filled right afterwards. The QPointer in the holder
        // turns null when the page is deleted, and a late code then finishes nothing.
        auto *page = new WaiterLoginDialog(title, [pad, check](const QString &code) {
            if (*pad && check(code))
                VelkoDialog::finish(*pad, true);
        });
        *pad = page;
        const std::optional<QVariant> result = co_await WaiterLoginDialog::open(screen, page);
        // The type is tested first because a QVariant holding a text such as "12" would also
        // convert to true.
        co_return result && result->typeId() == QMetaType::Bool && result->toBool();
    };
    d.preparationTime = [](QObject *context) -> QCoro::Task<std::optional<QString>> {
        QWidget *screen = qobject_cast<QWidget *>(context);
        if (!screen)
            co_return std::nullopt;
        co_return co_await PreparationTimeDialog::open(screen);
    };
    d.dispatch = [](QObject *context, QList<Waiter> drivers,
                     Order_DetailPojo order) -> QCoro::Task<std::optional<DispatchDialogState::Choice>> {
        QWidget *screen = qobject_cast<QWidget *>(context);
        if (!screen)
            co_return std::nullopt;
        // The coroutine owns its by-value parameters, so it can move them into the dialog.
        co_return co_await DispatchDialog::open(screen, std::move(drivers), std::move(order));
    };
    d.cancelOrder = [](QObject *context, Order_DetailPojo order, QString orderId, double refund) -> QCoro::Task<bool> {
        QWidget *screen = qobject_cast<QWidget *>(context);
        if (!screen)
            co_return false;
        co_return co_await CancelDeliveryOrderDialog::open(screen, std::move(order), std::move(orderId), refund);
    };
    return d;
}
