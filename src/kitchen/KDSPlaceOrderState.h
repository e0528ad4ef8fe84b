#pragma once

#include "core/Json.h"
#include "kitchen/KitchenBoardState.h"
#include "platform/WorkerThread.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class WaiterService;

// The kitchen display of the terminal that runs the local order server, without its widgets: the
// view mode and tab, the four kitchen lists read from the terminal's own kitchen tables, the line
// and order actions (kitchen lines, the table order's lines, the open cart, a push to the remote
// displays), the menu and the category choice. changed() asks the screen to redraw.
class KDSPlaceOrderState : public KitchenBoardState
{
    Q_OBJECT
public:
    static constexpr int RELOAD_MS = 60000;

    // A list's read, run on a worker: DBMultiKitchenOrder::listRead of its request by default;
    // tests hold it. Gives the source it replaces.
    using ListRead = std::function<std::optional<Json>(const std::atomic_bool &stop)>;
    using ListSource = std::function<ListRead(const QString &request)>;
    static ListSource setListSource(ListSource source);

    // appServer: the application's local order server, watched once it runs; may be null.
    explicit KDSPlaceOrderState(WaiterService *appServer, QObject *parent = nullptr);
    ~KDSPlaceOrderState() override;

    Json pendingList = Json::array();
    Json inProcessList = Json::array();
    Json historyList = Json::array();
    Json serveList = Json::array();
    // The order server, held once it was seen running.
    QPointer<WaiterService> server;

    // Loads and starts the 60 s reload.
    void open();
    // The screen closed: no reload, no redraw; a read still running is stopped and waited for.
    void close();
    bool reloading() const;

    // Reads the lists off the event loop, the tab's first; the board shows it once it is read.
    void bindData();
    // A load's lists are still being read (or wait for the caller's transaction to end).
    bool loading() const;
    void setTab(const QString &tab) override;
    // The list shown, with the tab and view it was read for; the actions act with those, so a
    // tap on a card while another tab's list is read acts as the card's own tab does.
    const Json &boardList() const override;
    QString boardView() const override { return m_shownView; }
    bool boardActs() const override;

    void lineAction(const Json &line, const Json &order) override;
    void orderAction(const Json &order) override;
    // Every kitchen line and every open table-order line served; the remote displays are not told.
    void serverAll();

    struct MenuItem {
        QString label;
        QString value;
    };
    QList<MenuItem> menu(bool portrait) const;
    void menuChosen(const QString &value);

    void setCategory() override;

    // At every build: keeps the application's server once it runs, redrawing when it notifies.
    void watchServer();

protected:
    void redraw() override;

private:
    struct Read {
        QString request;
        Json KDSPlaceOrderState::*list;
        bool shown; // the board shows this list once read
        QString tab, view;
    };
    void readNext();
    void listRead(quint64 load, const Read &read, std::optional<Json> &&rows);
    void endReads();
    void pushed();
    QString newStatus() const;
    // The open cart takes the status when the order screen works on that table order.
    static void cartStatus(const QString &tableOrderId, const QString &status, bool allMode, const QString &ids);

    QPointer<WaiterService> m_appServer;
    std::unique_ptr<ClockTimer> m_reload;
    bool m_closed = false;
    quint64 m_loads = 0; // bindData runs, so that a list read after one is not of an older load
    QString m_shownTab = PENDING;
    QString m_shownView;
    // One read at a time off the loop; the latest load's reads wait behind it.
    WorkerThread::StoppableJob<std::optional<Json>> m_read;
    QList<Read> m_waiting;
    bool m_waitsForCommit = false;
};

// The open kitchen display of the server terminal; the order server reloads it through this.
inline QPointer<KDSPlaceOrderState> kdsGlobalKey;
