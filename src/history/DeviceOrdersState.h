#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

// The orders kept on this terminal, by tab: the counter orders, and at a table-service outlet the
// table orders. Once everything of a tab is on the service, its local copies can be wiped after
// the outlet password and a confirmation.
class DeviceOrdersState : public QObject
{
    Q_OBJECT
public:
    enum class Tab { Takeaway, Dinein };

    // What the wipe asks of the cashier; each answers no when it was closed.
    struct Asks {
        std::function<QCoro::Task<bool>()> outletLogin;
        std::function<QCoro::Task<bool>()> confirm;
    };

    explicit DeviceOrdersState(QObject *parent = nullptr);

    // Reads the business type and the two counts.
    void getData();
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    bool tabsShown() const;
    // The tab's delete icon: only while it keeps orders.
    bool deleteShown() const;
    int counterCount() const { return m_counter; }
    int tableCount() const { return m_table; }

    // The tab's wipe. Rows not yet on the service block it with their count; true when the rows
    // were deleted.
    QCoro::Task<bool> deleteAll(Asks asks);

signals:
    void changed();
    // After a wipe: the tab's list reads itself again.
    void deleted(Tab tab);

private:
    QString m_type;
    Tab m_tab = Tab::Takeaway;
    int m_counter = 0;
    int m_table = 0;
};
