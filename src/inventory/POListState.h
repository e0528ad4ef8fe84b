#pragma once

#include "core/DayRange.h"
#include "core/Json.h"
#include "inventory/POModels.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <optional>

// The outlet's purchase orders of a date range and a status. The status and the dates change
// without a read; the search reads them as they stand (a start after the end too).
class POListState : public QObject, public DayRange
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages (the busy page unused: the filters stay while the
    // list is read), then the screen's own.
    enum class Body { NoNetwork = 1, Failed, List };

    static constexpr int startDelayMs = 10;

    explicit POListState(QObject *parent = nullptr);

    // The start step, a moment after the screen opens: this month from its first day, the status
    // labels with "txt_pending" chosen, then the first read.
    QCoro::Task<void> start();
    // The search button, the retry and an acceptance in the detail pane.
    void search();

    // Empty until the start step.
    const QStringList &statusLabels() const { return m_labels; }
    int selectedStatus() const { return m_selected; }
    QString selectedLabel() const { return m_labels.value(m_selected); }
    void setSelectedStatus(int index);
    // The `status` sent for a label: the first translation it equals, pending when none.
    static QString statusOf(const QString &label);

    Body body() const;
    bool reading() const { return !m_reply; }
    POListModel &orders() { return m_orders; }

signals:
    void changed();

private:
    QCoro::Task<void> getData();
    void fillData(const Json &reply);

    QStringList m_labels;
    std::optional<Json> m_reply;
    int m_selected = 1;
    POListModel m_orders;
    int m_generation = 0;
};
