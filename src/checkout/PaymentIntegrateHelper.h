#pragma once

#include "checkout/OnlineTransState.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QLatin1StringView>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <span>

class QObject;

// The two dialogs of an electronic payment, as the screen that runs it shows them.
struct PaymentDialogs {
    // The Pine Labs choice: 1 card, 10 UPI; none when dismissed.
    std::function<QCoro::Task<std::optional<int>>()> choosePineLab;
    // The transaction status dialog: the transaction record once confirmed, none when closed.
    std::function<QCoro::Task<std::optional<QString>>(OnlineTransInput)> showStatus;
};

// One electronic payment on a card terminal or a provider's dynamic QR code, every step a
// request to the service. Fill it, run initIntegrate once.
class PaymentIntegrateHelper
{
public:
    QString type; // "qr_code", "card_machine", "nmi", "razorpay" or "pinelab"; the steps refine it
    QString provider; // "bharatpe", "nmi", "paytm", "razorpay" or "pinelab"
    QString orderNo;
    QString amount; // sent exactly as given
    QString token; // printed on the QR slip
    QPointer<QObject> context; // the screen of the spinner and the messages
    PaymentDialogs dialogs;

    // The transaction record of a confirmed payment; none when nothing was paid.
    QCoro::Task<std::optional<QString>> initIntegrate();

    QCoro::Task<std::optional<QString>> bharatpeIntegrate();
    QCoro::Task<std::optional<QString>> nmiIntegration();
    QCoro::Task<std::optional<QString>> paytmIntegration();
    QCoro::Task<std::optional<QString>> razorpayIntegration();
    QCoro::Task<std::optional<QString>> pineLabIntegration(int choice);
    // Shows the status dialog for an accepted initiate. A Razorpay payment closed without a
    // record is cancelled on the service; the cancel goes on without being waited for.
    QCoro::Task<std::optional<QString>> openDialog(Json reply, std::optional<QString> qrTxt = std::nullopt);

    // The provider's reference a transaction record carries as "token" (BharatPe's transaction
    // number, NMI's transaction id); the record as it stands when it is no object or has none.
    static QString transactionNumber(const QString &record);

    // The request time: whole milliseconds since 1970 by the terminal's clock, as text.
    static QString requestTimestamp();

    // A pay mode the outlet's setting ties to a provider's payment.
    struct Mode {
        QLatin1StringView setting;
        const char *provider;
        const char *kind;
    };
    // The first of `modes` whose setting holds `modeId`; none for an empty id (a setting never
    // stored matches nothing) or a plain mode.
    static const Mode *modeFor(const QString &modeId, std::span<const Mode> modes);

private:
    QObject *screen() const { return context.data(); }
};
