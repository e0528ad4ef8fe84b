/*
 * Holds the data tables for the card and QR payment checks, so a test feeds a pair of replies to a
 * dialog and compares the record and texts that come out. statusRows() adds its own columns before
 * its rows, and cancelRows() is a separate table with its own columns. An expected record repeats
 * the status reply and adds a token, and in some kinds a type, except for razorpay, whose record
 * is the token alone.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

// The status checks as rows: the kind, the initiate reply, the endpoint asked, its reply, the
// record it gives ("" none) and the texts shown.
namespace OnlineTransRows {

inline void statusColumns()
{
    // Values are streamed into a row in this column order and their types must match. A bare
    // literal becomes a QString, which is why the JSON texts below are wrapped in QByteArray.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("initReply");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("messages");
}

inline void statusRows()
{
    statusColumns();
    const QByteArray pineInit
        = R"({"ResponseMessage":"APPROVED","transactionId":"T1","PlutusTransactionReferenceID":"P1"})";
    // The shown text comes from the status reply, "TXN APPROVED", and not from the initiate
    // reply's "APPROVED". An approval is announced as well as recorded.
    QTest::newRow("pinelab approved")
        << "pinelab" << pineInit << "check_pine_labs_txn_status"
        << QByteArray(R"({"ResponseMessage":"TXN APPROVED","PlutusTransactionReferenceID":"P1"})")
        << QByteArray(
               R"({"ResponseMessage":"TXN APPROVED","PlutusTransactionReferenceID":"P1","type":"pinelab","token":"P1"})")
        << QStringList {"TXN APPROVED"};
    // Any text that is not the approval leaves no record, but the dialog still shows it.
    QTest::newRow("pinelab pending") << "pinelab" << pineInit << "check_pine_labs_txn_status"
                                     << QByteArray(R"({"ResponseMessage":"TXN UPLOADED"})") << QByteArray()
                                     << QStringList {"TXN UPLOADED"};
    // The status reply has no id, so the token RZ-1 is the transactionId of the initiate reply.
    QTest::newRow("razorpay number") << "razorpay" << QByteArray(R"({"success":1,"transactionId":"RZ-1"})")
                                     << "transaction_status_ezetap_razorpay" << QByteArray(R"({"success":1})")
                                     << QByteArray(R"({"token":"RZ-1"})") << QStringList {};
    // Neither reply holds an id here. The expected CAFE-88 is in neither of them, so it has to
    // come from what the test sets up.
    QTest::newRow("razorpay without id") << "razorpay" << QByteArray(R"({"success":1})")
                                         << "transaction_status_ezetap_razorpay" << QByteArray(R"({"success":1})")
                                         << QByteArray(R"({"token":"CAFE-88"})") << QStringList {};
    // Success has to be the number 1. The text "1" gives no record and shows nothing.
    QTest::newRow("razorpay text") << "razorpay" << QByteArray(R"({"success":1,"transactionId":"RZ-1"})")
                                   << "transaction_status_ezetap_razorpay" << QByteArray(R"({"success":"1"})")
                                   << QByteArray() << QStringList {};
    // The token is copied from txnId inside the body to the top level of the record.
    QTest::newRow("paytm success")
        << "paytm_edc" << QByteArray(R"({"body":{}})") << "transaction_status_paytm"
        << QByteArray(R"({"body":{"resultInfo":{"resultStatus":"SUCCESS"},"txnId":"PT-1"}})")
        << QByteArray(R"({"body":{"resultInfo":{"resultStatus":"SUCCESS"},"txnId":"PT-1"},"token":"PT-1"})")
        << QStringList {};
    // With no txnId and a null merchantTransactionId, the token falls back to
    // retrievalReferenceNo, RR-9. The null stays in the record as it came.
    QTest::newRow("paytm retrieval ref")
        << "paytm_edc" << QByteArray(R"({"body":{}})") << "transaction_status_paytm"
        << QByteArray(
               R"({"body":{"resultInfo":{"resultStatus":"SUCCESS"},"merchantTransactionId":null,"retrievalReferenceNo":"RR-9"}})")
        << QByteArray(
               R"({"body":{"resultInfo":{"resultStatus":"SUCCESS"},"merchantTransactionId":null,"retrievalReferenceNo":"RR-9"},"token":"RR-9"})")
        << QStringList {};
    // Just "SUCCESS" counts as paid. "TXN_SUCCESS" is treated as unpaid, and its resultMsg is
    // shown.
    QTest::newRow("paytm TXN_SUCCESS")
        << "paytm_edc" << QByteArray(R"({"body":{}})") << "transaction_status_paytm"
        << QByteArray(R"({"body":{"resultInfo":{"resultStatus":"TXN_SUCCESS","resultMsg":"Txn done"}}})")
        << QByteArray() << QStringList {"Txn done"};
    // The terminal answers with an array, and the record is built from its element. The number
    // 4411 stays a number in transactionNum but becomes the text "4411" in the token.
    QTest::newRow("bharatpe terminal approved")
        << "bharatpe_edc" << QByteArray(R"({"success":1,"transactionId":"B-2"})") << "bharatpe_edc_check_txn_status"
        << QByteArray(R"([{"transactionStatus":"APPROVED","transactionNum":4411}])")
        << QByteArray(R"({"transactionStatus":"APPROVED","transactionNum":4411,"type":"bharatpe_edc","token":"4411"})")
        << QStringList {};
    // The same approval as a bare object instead of an array is not accepted, and its message is
    // not shown either.
    QTest::newRow("bharatpe terminal object")
        << "bharatpe_edc" << QByteArray(R"({"success":1,"transactionId":"B-2"})") << "bharatpe_edc_check_txn_status"
        << QByteArray(R"({"transactionStatus":"APPROVED","gatewayResponseMessage":"ok"})") << QByteArray()
        << QStringList {};
    QTest::newRow("bharatpe terminal pending")
        << "bharatpe_edc" << QByteArray(R"({"success":1,"transactionId":"B-2"})") << "bharatpe_edc_check_txn_status"
        << QByteArray(R"([{"transactionStatus":"PENDING","gatewayResponseMessage":"Awaiting card"}])") << QByteArray()
        << QStringList {"Awaiting card"};
    // The QR check is the reverse of the terminal one: the reply is a plain object, and a
    // lower-case "approved" is enough.
    QTest::newRow("bharatpe qr approved")
        << "bharatpe_upi" << QByteArray(R"({"responseCode":100,"transactionId":"BQ-3"})")
        << "bharatpe_dynamicqr_check_txn_status"
        << QByteArray(R"({"transactionStatus":"approved","transactionNum":"77"})")
        << QByteArray(R"({"transactionStatus":"approved","transactionNum":"77","type":"bharatpe_upi","token":"77"})")
        << QStringList {};
    const QByteArray nmiInit = R"({"success":1,"transactionId":"N-5"})";
    // For this kind "pending" already yields a record, unlike the pending rows of the other kinds.
    // The numeric id 9001 becomes a text token.
    QTest::newRow("nmi pending")
        << "nmi" << nmiInit << "nmi_check_txn_status"
        << QByteArray(R"({"transaction":{"condition":"pending","id":9001}})")
        << QByteArray(R"({"transaction":{"condition":"pending","id":9001},"type":"nmi","token":"9001"})")
        << QStringList {};
    // A refusal has no message of its own, so the condition itself is the text shown.
    QTest::newRow("nmi failed") << "nmi" << nmiInit << "nmi_check_txn_status"
                                << QByteArray(R"({"transaction":{"condition":"failed","id":9001}})") << QByteArray()
                                << QStringList {"failed"};
    QTest::newRow("nmi canceled") << "nmi" << nmiInit << "nmi_check_txn_status"
                                  << QByteArray(R"({"transaction":{"condition":"canceled","id":9001}})") << QByteArray()
                                  << QStringList {"canceled"};
    // Both spellings end the payment, and the text keeps the spelling and capitals of the reply.
    QTest::newRow("nmi cancelled") << "nmi" << nmiInit << "nmi_check_txn_status"
                                   << QByteArray(R"({"transaction":{"condition":"Cancelled","id":9001}})")
                                   << QByteArray() << QStringList {"Cancelled"};
    QTest::newRow("nmi abandoned") << "nmi" << nmiInit << "nmi_check_txn_status"
                                   << QByteArray(R"({"transaction":{"condition":"abandoned","id":9001}})")
                                   << QByteArray() << QStringList {"abandoned"};
    // An empty condition, like the null one below, is neither a payment nor a refusal: no record
    // and no text.
    QTest::newRow("nmi empty") << "nmi" << nmiInit << "nmi_check_txn_status"
                               << QByteArray(R"({"transaction":{"condition":"","id":9001}})") << QByteArray()
                               << QStringList {};
    QTest::newRow("nmi null") << "nmi" << nmiInit << "nmi_check_txn_status"
                              << QByteArray(R"({"transaction":{"condition":null,"id":9001}})") << QByteArray()
                              << QStringList {};
    // The id arrives as text this time and gives the same kind of token as a number does.
    QTest::newRow("nmi complete")
        << "nmi" << nmiInit << "nmi_check_txn_status"
        << QByteArray(R"({"transaction":{"condition":"complete","id":"9002"}})")
        << QByteArray(R"({"transaction":{"condition":"complete","id":"9002"},"type":"nmi","token":"9002"})")
        << QStringList {};
}

// The Pine Labs cancel: its reply, whether the dialog closes, the texts shown.
inline void cancelRows()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("messages");
    // The numeric codes 0 and 1 close the dialog, and the message that comes with 0 is not shown.
    QTest::newRow("0") << QByteArray(R"({"ResponseCode":0,"ResponseMessage":"CANCELLED"})") << true << QStringList {};
    QTest::newRow("1") << QByteArray(R"({"ResponseCode":1})") << true << QStringList {};
    // The code is compared as a number, so the text "0" counts as a refusal and its message is
    // shown.
    QTest::newRow("text 0") << QByteArray(R"({"ResponseCode":"0","ResponseMessage":"CANCELLED"})") << false
                            << QStringList {"CANCELLED"};
    QTest::newRow("refused") << QByteArray(R"({"ResponseCode":2,"ResponseMessage":"TXN IN PROGRESS"})") << false
                             << QStringList {"TXN IN PROGRESS"};
    QTest::newRow("refused silently") << QByteArray(R"({"ResponseCode":5})") << false << QStringList {};
    // A reply with no ResponseCode must not be read as code 0: the dialog stays open and silent.
    QTest::newRow("failure") << QByteArray(R"({"success":102})") << false << QStringList {};
}

} // namespace OnlineTransRows
