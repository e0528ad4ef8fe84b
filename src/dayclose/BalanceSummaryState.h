#pragma once

#include "core/Json.h"
#include "orders/BalancePojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <optional>

// The figures of one closed cash day as the service keeps them, with what the close itself
// added (counted and expected cash, difference, note) when it comes straight from the close.
class BalanceSummaryState : public QObject
{
    Q_OBJECT
public:
    // In the order of ReplyPages' own pages, then the summary.
    enum class Body { Busy, NoNetwork, Failed, Summary };
    struct Row {
        QString label;
        QString value;
    };

    // `args` is the route's map of texts: "balId", and from the close "expected", "actual",
    // "diffamt" and "comment". The staff flag is read here, before any reply is handled.
    explicit BalanceSummaryState(QVariantMap args, QObject *parent = nullptr);

    // The day's summary, then, for a signed-in staff member, the day's items; changed() after each.
    QCoro::Task<void> load();

    Body body() const { return m_body; }
    bool staff() const { return m_staff; }
    const BalancePojo &day() const { return m_day; }
    const QVariantMap &args() const { return m_args; }
    bool hasItems() const { return m_items.has_value(); }
    const QString &note() const { return m_note; }

    // The label and value rows of the panel up to the note, money after `currency`. A figure the
    // record lacks shows an empty value; a text that is no number shows as it came.
    QList<Row> rows(const QString &currency) const;
    // The print maps of the summary and of the items.
    Json summaryPrint() const;
    Json itemsPrint() const;

signals:
    void changed();

private:
    QVariantMap m_args;
    bool m_staff = false;
    QString m_expected;
    QString m_actual;
    QString m_difference;
    QString m_note;
    Body m_body = Body::Busy;
    BalancePojo m_day;
    std::optional<Json> m_items;
    int m_loadNo = 0;
};
