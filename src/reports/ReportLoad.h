#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

// The reply a report screen shows and the loads that bring it. Each load is numbered and only
// the reply of the latest one is applied: a slower reply of an earlier load (a search for other
// dates, a refresh) is dropped, so the figures shown always belong to the last question asked.
// A reply that comes after the screen has gone is dropped with the state.
class ReportLoad : public QObject
{
    Q_OBJECT
public:
    using Request = std::function<QCoro::Task<Json>()>;
    // The held reply made from a reply; none leaves the held one as it was.
    using Adopt = std::function<std::optional<Json>(const Json &reply)>;
    // In the order of the pages of ReplyPages, then the report's body.
    enum class Pane { Loading, NoNetwork, Failed, Body };

    // `request` is asked anew at every load, so it reads the report's choices of that moment.
    explicit ReportLoad(Request request, QObject *parent = nullptr);

    // By default a map replaces the held reply and any other reply is ignored.
    void setAdopt(Adopt adopt) { m_adopt = std::move(adopt); }
    // The adopting of a report whose reply is its list of rows: a list goes to `takeRows` and an
    // empty map is held; a map (a refusal) is held as it came; anything else is ignored.
    static std::optional<Json> adoptList(const Json &reply, const std::function<void(const Json &rows)> &takeRows);
    // Every load, the refresh too, first drops the held reply, so the busy state shows until the
    // answer (a report whose old body must not stand beside new choices).
    void setClearsEachLoad(bool clears) { m_clearsEachLoad = clears; }

    // Asks again; what is shown stays until the answer replaces it (the refresh).
    void getData();
    // Back to the busy state, then a new load (search, "try_again", a new choice).
    void reload();

    Pane pane() const;
    const std::optional<Json> &held() const { return m_held; }
    // The held reply, or an empty map while there is none.
    const Json &reply() const;
    // Loads asked for so far, and the replies that came back (applied or dropped).
    int loads() const { return m_latest; }
    int replies() const { return m_replies; }

signals:
    void changed();

private:
    QCoro::Task<void> fetch(int number);

    Request m_request;
    Adopt m_adopt;
    bool m_clearsEachLoad = false;
    std::optional<Json> m_held;
    int m_latest = 0;
    int m_replies = 0;
};
