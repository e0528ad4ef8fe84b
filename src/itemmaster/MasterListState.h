#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

// The list half of the item master's list-and-form pattern: one read request whose list reply
// becomes the rows, the load state the body is drawn from, and when a closed form reads again.
// What the lists differ in are its options.
class MasterListState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages (Busy, NoNetwork), then the rows.
    enum class Body { Busy, NoNetwork, Rows = 3 };
    enum class Reload {
        OnTrue, // only when the form closed with the boolean true
        OnAnyClose, // whatever the form closed with, a tap outside included
    };
    struct Options {
        int firstLoadDelayMs = 0; // the first load waits this long after the screen opened
        bool keepRowsWhileLoading = false; // a reload shows the old rows until the reply
        bool keepRowsOnFailure = false; // only a list reply replaces the rows
        Reload afterAdd = Reload::OnTrue;
        Reload afterRow = Reload::OnTrue;
    };
    // The read request: a list reply, or the layer's failure map.
    using Read = std::function<QCoro::Task<Json>()>;

    MasterListState(Read read, Options options, QObject *parent = nullptr);

    // The first load, at once or after the delay.
    QCoro::Task<void> open();
    QCoro::Task<void> load();
    // The no-network panel's retry: the reply is forgotten (the spinner again), then a load.
    void retry();

    Body body() const;
    // The rows of the last list reply, in reply order.
    const Json &rows() const { return m_rows; }
    const std::optional<Json> &reply() const { return m_reply; }
    const Options &options() const { return m_options; }

    // A form closed with `result` (none after a tap outside); `fromRow` when a row opened it.
    // True when that made the list load again.
    bool formClosed(const std::optional<QVariant> &result, bool fromRow);
    // The form's result is the boolean true, and no other value.
    static bool isTrue(const std::optional<QVariant> &result);

signals:
    void changed();

private:
    Read m_read;
    Options m_options;
    std::optional<Json> m_reply;
    Json m_rows = Json::array();
    // Only the reply of the latest load is taken: an earlier one still running is stale.
    int m_generation = 0;
};

// The form half's steps that hold no widget.
namespace MasterFormStep {
// The reply step: a reply with `success` shows its "msg"; true when `success` is the number 1
// (the text "1" is no success).
bool replied(const Json &reply);
// The delete question, "{{tag}}" replaced by the record's name.
QString deleteQuestion(const QString &name);
} // namespace MasterFormStep
