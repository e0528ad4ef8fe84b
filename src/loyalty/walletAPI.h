#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The wallet and card-holder endpoints.
class walletAPI
{
public:
    // One page (counted from 1) of the customers that hold a membership card: the reply as it
    // came, nothing shown; an empty list ends the pages.
    static QCoro::Task<Json> getCustomers(int pageNo);

    // The customer with its cards and balances: a list of customer maps when found, else the reply
    // map as it came (the layer's 101 and 102 included); nothing shown. The id goes out only when
    // filled, the search text only when given.
    static QCoro::Task<Json> searchCustomer(
        QString customerId, std::optional<QString> searchTxt = std::nullopt, bool showProgress = false);

    // The wallet ledger of a customer between two days, under the busy spinner: the reply as it came.
    static QCoro::Task<Json> getLedgerInfo(QString customerId, QDate startDate, QDate endDate);
    // The same ledger as a PDF address ("file_url"), under the busy spinner. No network offers a
    // retry, which runs `retry`; a failure is said. The reply as it came.
    static QCoro::Task<Json> ledgerPDF(
        QString customerId, QDate startDate, QDate endDate, std::function<void()> retry = {});

    // The requests below run under the busy spinner, say nothing themselves and return the reply
    // as it came (the layer's 101 and 102 included): their callers read it.

    // The card holders whose phone or card number is the text: as searchCustomer answers.
    static QCoro::Task<Json> searchByPhoneCard(QString searchTxt);
    // The card's balance now ("current_balance").
    static QCoro::Task<Json> checkBalance(QString customerId, QString cardId);
    // The food court's customer of that phone: the customer map itself.
    static QCoro::Task<Json> searchFoodCourtCust(QString phone);
    // A top-up, and a refund out of the wallet; `dateTime` is "yyyy-MM-dd HH:mm:ss".
    static QCoro::Task<Json> addBalance(
        QString customerId, QString cardId, QString amount, QString dateTime, QString paymentTypeId);
    static QCoro::Task<Json> refundBalance(
        QString customerId, QString cardId, QString amount, QString dateTime, QString paymentTypeId);
    // A ledger entry corrected to another amount, or deleted, with the reason.
    static QCoro::Task<Json> updateBalance(QString txnId, QString amount, QString comment);
    static QCoro::Task<Json> deleteBalance(QString txnId, QString comment);
};
