#pragma once

#include "core/Json.h"

#include <QString>

// What the reply of a stock write means to the screen that sent it, and whether DONE may send
// again. A failure after the write may have left the terminal (the layer's 102: a time-out or a
// dropped reply) may have been applied by the service: the screen keeps its lines, says so, and
// reloads what it shows before it may send again. Nothing is ever re-sent on its own.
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

    static Result of(const Json &reply, DoneWhen doneWhen);

    // The service's reason for a refusal ("message", else "msg"); "" when it gave none.
    static QString refusalMessage(const Json &reply);

    // The translation key the screen shows for an unknown result.
    static QString unknownMessageKey() { return QStringLiteral("stock_result_unknown"); }

    // The send guard of one screen: after an unknown result DONE waits for a reload.
    void sent(Result result);
    void reloaded() { m_mustReload = false; }
    bool canSend() const { return !m_mustReload; }
    bool mustReload() const { return m_mustReload; }

private:
    bool m_mustReload = false;
};
