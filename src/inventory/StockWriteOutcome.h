#pragma once

#include "core/Json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the reply of a stock write means to the screen that sent it, and whether DONE may send
// again. A failure after the write may have left the terminal (the layer's 102: a time-out or a
// dropped reply) may have been applied by the service: the screen keeps its lines, says so, and
// reads the stock again. That read settles it where it can: the terminal knows each item's stock
// before the post and after the read, so it tells a write that went through from one that did
// not. Where it cannot tell, sending the same lines again takes a confirmation that names the
// stock before and now. Nothing is ever re-sent on its own.
class StockWriteOutcome
{
public:
    // The reply key and value by which each write endpoint says "done".
    enum class DoneWhen {
        Status200, // add_stock, the purchase orders, reconcile, transfer: `status` 200
        Success1, // the damage writes, item-wise recipe consumption, accept: `success` 1
        Success200, // purchase_recipe_item: `success` 200
    };
    enum class Result {
        Done, // the lines may be cleared
        Refused, // the service answered no (its message, if any, is shown by the screen)
        NotSent, // no network: nothing left the terminal
        Unknown, // it may or may not have been applied
    };
    // How a write moves the stock of its items.
    enum class Effect {
        Adds, // stock added, a purchase order received
        Lowers, // consumption, a transfer to another outlet
        Sets, // a reconcile: the count becomes the stock
        Asks, // a request: the stock does not move
    };
    // One line of a write as the stock tells of it: its item, the item's stock as read before the
    // post ("" when not known) and the line's quantity in the unit that stock is kept in (none
    // when the line's unit cannot be turned into it).
    struct Line {
        QString itemId;
        QString name;
        QString unit; // the stock's unit name, for the question
        QString before;
        std::optional<double> quantity;
    };
    // What the stock read after a write of unknown fate says of it.
    enum class Settled {
        Saved, // every item moved by what its lines asked: the write went through
        NotSaved, // no item moved: it was not applied
        Unsure, // it cannot be told (others wrote meanwhile, a count, a request)
    };

    static Result of(const Json &reply, DoneWhen doneWhen);

    // The service's reason for a refusal ("message", else "msg"); "" when it gave none.
    static QString refusalMessage(const Json &reply);

    // The translation keys the screens show for an unknown result and for each way it settled.
    static QString unknownMessageKey() { return QStringLiteral("stock_result_unknown"); }
    static QString settledMessageKey(Settled settled);
    // A message of a later step of the same write: it takes the place of a "may or may not"
    // still on show, which it makes stale.
    static void say(const QString &text);

    // A stock figure read as a number; none for "" or a text that is no number.
    static std::optional<double> figure(const QString &text);
    // `quantity` in the unit `unitId` turned into the stock's unit `purchasedId` (its used unit
    // `usedId` by the factor the sync stored for the pair); none when it cannot be.
    static std::optional<double> inStockUnit(
        const QString &quantity, const QString &unitId, const QString &purchasedId, const QString &usedId);
    // What the read after an unknown result says of the write: `now` gives an item's stock as read
    // ("" when it is not there).
    static Settled settle(Effect effect, const QList<Line> &lines, const std::function<QString(const QString &)> &now);

    // The send guard of one screen. After an unknown result DONE waits for the stock to be read
    // again; `lines` are what the write asked, to settle it by.
    void sent(Result result, Effect effect = Effect::Asks, QList<Line> lines = {});
    // The stock was read again (a screen whose read settles nothing: the guard lifts).
    void reloaded();
    // The stock was read again: settles the unknown write, if one waits; none when none did.
    std::optional<Settled> reloaded(const std::function<QString(const QString &)> &now);
    bool canSend() const { return !m_mustReload; }
    bool mustReload() const { return m_mustReload; }
    // After an unsure settle: the next send of these lines needs a yes to this question.
    bool mustConfirm() const { return m_mustConfirm; }
    QString confirmQuestion() const { return m_question; }
    // The user said yes: the next send goes.
    void confirmed() { m_mustConfirm = false; }

private:
    bool m_mustReload = false;
    bool m_mustConfirm = false;
    Effect m_effect = Effect::Asks;
    QList<Line> m_lines;
    QString m_question;
};
