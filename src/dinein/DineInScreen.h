#pragma once

#include "dinein/DineInScreenState.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>
#include <functional>

class AppScope;
class ActiveTblRow;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The terminal's own table view: sections, running tables with their cards, free tables and the
// sittings. Closes with a table-order row id, {"orderId", "act": "paynow"}, or nothing.
class DineInScreen : public QWidget
{
    Q_OBJECT
public:
    DineInScreen(AppScope &scope, std::function<void()> delivery, QWidget *parent = nullptr);
    ~DineInScreen() override;

    const DineInScreenState &state() const { return m_state; }
    QList<ActiveTblRow *> runningCards() const { return m_cards; }
    QList<QPushButton *> freeButtons() const { return m_free; }
    QList<QPushButton *> sectionCells() const { return m_sectionCells; }
    QList<ActiveTblRow *> sittingCards() const { return m_sittings; }
    QPushButton *addSittingButton() const { return m_addSitting; }
    QToolButton *action(const char *name) const;
    // A white text action of the table screens' title bar.
    static QToolButton *barButton(const QString &text, const char *name, QWidget *parent);
    // Lays a table screen out from the top: its title bar, named `name`, with `lead` (made on the
    // bar) and then the app's name. The screen adds its own buttons to the row returned.
    static QHBoxLayout *topBar(
        QWidget *screen, const QString &name, const std::function<QToolButton *(QWidget *bar)> &lead);
    // The scrolling body under the title bar.
    static QScrollArea *body(QWidget *screen);
    // The title bar of a group ("sittings", "running", "free") that opens and closes it.
    QToolButton *groupToggle(const char *name) const;

    Q_INVOKABLE void getData();
    void fetchTbl();
    // A free table was tapped: asks (unless switched off), then starts its order.
    QCoro::Task<void> inactiveClick(TablePojo table);
    // Opens an order without a table.
    QCoro::Task<void> addSittingClick();
    void openConnectedUser();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void build();
    void redraw();
    void attachServer();
    void close(const QVariant &result);
    QCoro::Task<void> firstLoad();
    void startneworder(const DineInScreenState::StartFields &fields);
    QWidget *group(const char *name, const QString &title, QWidget *content);
    QCoro::Task<void> changeClick(ActiveTablePojo table);
    QCoro::Task<void> mergeClick(ActiveTablePojo table);
    QCoro::Task<void> splitClick(ActiveTablePojo table);
    QCoro::Task<void> moreClick();
    QWidget *grid(const QList<QWidget *> &parts);

    AppScope &m_scope;
    std::function<void()> m_delivery;
    DineInScreenState m_state;
    QVBoxLayout *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    QToolButton *m_devices = nullptr;
    QList<ActiveTblRow *> m_cards;
    QList<QPushButton *> m_free;
    QList<QPushButton *> m_sectionCells;
    QList<ActiveTblRow *> m_sittings;
    QPushButton *m_addSitting = nullptr;
    QMap<QString, bool> m_groupOpen; // groups start open
    bool m_starting = false; // one start at a time
    bool m_closed = false;
    bool m_serverWatched = false;
    // What the last redraw showed of the order server.
    bool m_drawnRunning = false;
    QString m_drawnListenError;
};
