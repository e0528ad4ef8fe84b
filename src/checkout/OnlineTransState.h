#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QObject;

// What the transaction status dialog is opened with.
struct OnlineTransInput {
    QString orderNo;
    QString amount; // the money text charged, shown and printed as given
    QString type; // "pinelab", "razorpay", "paytm_edc", "bharatpe_edc", "bharatpe_upi" or "nmi"
    QString token;
    std::optional<QString> qrTxt; // only for the QR kinds
    Json initReply = Json::object();
};

// The transaction status dialog without its widgets: what it shows, and the status check and
// Pine Labs cancel of each kind. The checks are static and take the input by value, so a dialog
// closed while one is under way leaves nothing behind that the reply would touch.
class OnlineTransState
{
public:
    explicit OnlineTransState(OnlineTransInput input);

    const OnlineTransInput &input() const { return m_input; }
    // The translation key of the title; "" for a kind without one.
    QString titleKey() const { return titleKey(m_input.type); }
    static QString titleKey(const QString &type);
    bool showsQr() const { return m_input.qrTxt.has_value(); }
    bool offersPrint() const { return m_input.qrTxt && !m_input.qrTxt->isEmpty(); }
    // The data of the QR slip: the QR text, order number, token and the amount as money.
    Json slipData() const;

    // `transactionId` of the initiate reply, or the order number without one.
    static QString transactionId(const OnlineTransInput &input);

    // Asks the service once; the transaction record when the payment is confirmed. Texts of a
    // refusal show as messages; `ctx` is the screen of the spinner and the failure texts.
    static QCoro::Task<std::optional<QString>> checkStatus(OnlineTransInput input, QObject *ctx);
    // The Pine Labs cancel; true when the service accepted it and the dialog closes.
    static QCoro::Task<bool> cancelPinelab(OnlineTransInput input);

    // Whether an NMI condition confirms the payment: a non-empty one that does not say it failed
    // or was given up ("pending" confirms: the service has taken it).
    static bool nmiConfirms(const QString &condition);

    // The record of each kind from the confirming status reply.
    static std::optional<QString> pinelabResult(const Json &reply);
    static std::optional<QString> razorpayResult(const Json &reply, const QString &transactionId);
    static std::optional<QString> paytmResult(const Json &reply);
    static std::optional<QString> bharatPeResult(const Json &reply, const QString &type);
    static std::optional<QString> nmiResult(const Json &reply);

private:
    OnlineTransInput m_input;
};
