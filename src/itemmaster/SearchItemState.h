#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

// The item search: each text change empties the results and, for a text longer than 2
// characters, asks the service. Requests are numbered and only the reply of the latest one is
// shown, so a slow reply to an older text never stands under a newer one.
class SearchItemState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static constexpr int MIN_LENGTH = 3;

    QCoro::Task<void> filterDish(QString text);
    const Json &results() const { return m_results; }
    // Requests sent whose replies have not come back yet, the dropped ones included.
    int pending() const { return m_pending; }

signals:
    void changed();
    // A reply came back, taken or dropped.
    void settledReply();

private:
    Json m_results = Json::array();
    int m_latest = 0;
    int m_pending = 0;
};
