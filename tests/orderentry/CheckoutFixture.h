/*
 * Stands in for the checkout's dialogs so that a test can run a checkout without any window. Most
 * calls go through ask(), which records a name, looks up its text in the script and has answerOf()
 * turn that text into an answer. The payment dialog also keeps the map it was given, and
 * kitchen-display writes are counted instead of carried out. A test fills the script before the
 * checkout runs and reads the records afterwards.
 */
#pragma once

#include "orderentry/CheckoutDialogs.h"

#include <QMap>
#include <QStringList>

// Checkout's dialogs as a script: each dialog answers the next scripted text for its name
// ("skip", "none", "true", "false", "cust:<id>", "cust:<id>:<bal>", "waiter:<name>",
// "confirm:<action>:<cmt>", "map", "reelo:applyDis", "reelo:items", "reelo:nooffer",
// "reelo:noApply", "added"); a dialog without a script is dismissed. Every call is recorded.
class ScriptedCheckoutDialogs final : public CheckoutDialogs
{
public:
    // Keys are the names passed to ask(), which can differ from the method: quickConfirmation
    // reads "confirm", cardMembership "card" and paymentDialog "pay".
    QMap<QString, QString> script;
    QStringList calls;
    std::optional<CheckoutMap> paid;
    int kdsWrites = 0;
    // A QPointer does not own the service and turns null when it is destroyed, so read it while
    // the service lives.
    QPointer<WaiterService> kdsServer; // the server the last kitchen-display write was given

    // Splits at colons; the first part picks the shape of the answer. Missing parts read as empty
    // strings, and a text of no known kind, such as "skip" or "added", is passed on whole as a
    // text answer.
    static CheckoutAnswer answerOf(const QString &text)
    {
        const QStringList parts = text.split(u':');
        const QString kind = parts.value(0);
        // An unscripted name arrives here as an empty string, so it gives the same default answer
        // as "none".
        if (kind == u"none" || text.isEmpty())
            return {};
        if (kind == u"true" || kind == u"false")
            return CheckoutAnswer {.flag = kind == u"true"};
        // The id goes into both the customer and the map. "cust:5" gives cust=5 and no "bal" key;
        // "cust:5:20" adds bal=20 as text.
        if (kind == u"cust") {
            CustomerPojo c;
            c.id = parts.value(1);
            CheckoutAnswer a {.customer = c};
            QVariantMap m {{QStringLiteral("cust"), parts.value(1)}};
            if (parts.size() > 2)
                m.insert(QStringLiteral("bal"), parts.value(2));
            a.map = m;
            return a;
        }
        if (kind == u"waiter") {
            Waiter w;
            w.userName = parts.value(1);
            return CheckoutAnswer {.waiter = w};
        }
        if (kind == u"confirm")
            return CheckoutAnswer::ofMap(
                {{QStringLiteral("action"), parts.value(1)}, {QStringLiteral("cmt"), parts.value(2)}});
        if (kind == u"map")
            return CheckoutAnswer::ofMap({{QStringLiteral("tip_amount"), QStringLiteral("10")}});
        // "items" sets applyDis to true and adds an empty itemOffer list, "noApply" sets applyDis
        // to false, and "nooffer" sets an action and leaves applyDis out altogether.
        if (kind == u"reelo") {
            QVariantMap m {{QStringLiteral("phone"), QStringLiteral("98")}};
            if (parts.value(1) == u"nooffer")
                m.insert(QStringLiteral("action"), QStringLiteral("nooffer"));
            else
                m.insert(QStringLiteral("applyDis"), parts.value(1) != u"noApply");
            if (parts.value(1) == u"items")
                m.insert(QStringLiteral("itemOffer"), QVariantList {});
            return CheckoutAnswer::ofMap(m);
        }
        return CheckoutAnswer::ofText(text);
    }

    // The name is taken by value so that the coroutine frame owns its copy. Looking up a text does
    // not use it up: a dialog asked twice gives the same answer unless the test changes the script
    // in between.
    QCoro::Task<CheckoutAnswer> ask(QString name)
    {
        calls.append(name);
        co_return answerOf(script.value(name));
    }

    QCoro::Task<CheckoutAnswer> foodCourtWallet(QString) override { return ask(QStringLiteral("foodCourtWallet")); }
    QCoro::Task<CheckoutAnswer> canteenWallet(QString) override { return ask(QStringLiteral("canteenWallet")); }
    QCoro::Task<CheckoutAnswer> quickConfirmation(QString) override { return ask(QStringLiteral("confirm")); }
    QCoro::Task<CheckoutAnswer> salesman() override { return ask(QStringLiteral("salesman")); }
    QCoro::Task<CheckoutAnswer> cardMembership() override { return ask(QStringLiteral("card")); }
    QCoro::Task<CheckoutAnswer> loyalty(bool, std::optional<CustomerPojo>, QString) override
    {
        return ask(QStringLiteral("loyalty"));
    }
    QCoro::Task<CheckoutAnswer> volm(QString, std::optional<CustomerPojo>) override
    {
        return ask(QStringLiteral("volm"));
    }
    QCoro::Task<CheckoutAnswer> reelo(QString, std::optional<CustomerPojo>) override
    {
        return ask(QStringLiteral("reelo"));
    }
    QCoro::Task<CheckoutAnswer> tip(double, double) override { return ask(QStringLiteral("tip")); }
    QCoro::Task<CheckoutAnswer> paymentDialog(CheckoutMap map, KdsCallback) override
    {
        // Kept before the answer is looked up, so the map is there even when the payment is
        // dismissed. The callback is not called.
        paid = map;
        return ask(QStringLiteral("pay"));
    }
    void addReeloOfferItems(const QVariantMap &) override { calls.append(QStringLiteral("addReelo")); }
    QCoro::Task<void> revertReeloItems() override
    {
        calls.append(QStringLiteral("revertReelo"));
        // The co_return is what makes this function a coroutine; without it the body would have to
        // return a task itself.
        co_return;
    }
    void kdsAddToDb(QString, QString source, QPointer<WaiterService> server) override
    {
        ++kdsWrites;
        kdsServer = server;
        // Recorded with its source, so a test can check who asked for the write and where it fell
        // among the dialogs.
        calls.append(u"kds "_qs + source);
    }
};
