#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// The item master's menu: which rows it offers (read once when it opens), the row chosen for the
// detail pane in landscape, and the offer of demonstration data to an outlet that has none.
class ItemMasterState : public QObject
{
    Q_OBJECT
public:
    struct Entry {
        QString label;
        QString description;
        QString route;
    };
    // The yes/no question before demonstration data goes; true only for "yes".
    using Confirm = std::function<QCoro::Task<bool>()>;

    explicit ItemMasterState(QObject *parent = nullptr);

    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    // The online switches and the business type, then the data count.
    QCoro::Task<void> getData();
    QList<Entry> entries() const;
    bool showOnlineMenu() const { return m_showOnlineMenu; }
    bool dataPresent() const { return m_dataPresent; }
    const QString &selectedRoute() const { return m_selected; }
    void select(const QString &route);
    // The question, then test_add_demo_data; the button stays until the menu opens again.
    QCoro::Task<void> addDemoData();

signals:
    void changed();

private:
    Confirm m_confirm;
    bool m_showOnlineMenu = false;
    QString m_businessType;
    bool m_dataPresent = true;
    QString m_selected;
};
