#pragma once

#include "core/Json.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ClockTimer;
class WaiterService;

// The kitchen display of the terminal that runs the local order server, without its widgets: the
// view mode and tab, the four kitchen lists read from the terminal's own kitchen tables, the line
// and order actions (kitchen lines, the table order's lines, the open cart, a push to the remote
// displays), the menu and the category choice. changed() asks the screen to redraw.
class KDSPlaceOrderState : public QObject
{
    Q_OBJECT
public:
    static constexpr int RELOAD_MS = 60000;
    static inline const QString PENDING = QStringLiteral("pending");
    static inline const QString IN_PROCESS = QStringLiteral("in_process");
    static inline const QString SERVED = QStringLiteral("served");
    static inline const QString HISTORY = QStringLiteral("history");

    // appServer: the application's local order server, watched once it runs; may be null.
    explicit KDSPlaceOrderState(WaiterService *appServer, QObject *parent = nullptr);
    ~KDSPlaceOrderState() override;

    QString viewMode;
    QString tab = PENDING;
    Json pendingList = Json::array();
    Json inProcessList = Json::array();
    Json historyList = Json::array();
    Json serveList = Json::array();
    QString restId, restUniqId;
    QStringList chosenIds;
    QString chosenNames;
    QString searchTxt;
    // The order server, held once it was seen running.
    QPointer<WaiterService> server;

    // Loads and starts the 60 s reload.
    void open();
    // The screen closed: no reload, no redraw.
    void close();
    bool reloading() const;

    void bindData();
    // The tabs of the view mode: the tab and its label's translation key.
    struct Tab {
        QString tab;
        QString label;
    };
    QList<Tab> tabs() const;
    void setTab(const QString &tab);
    // The orders the board shows for the tab, and whether its buttons act.
    const Json &boardList() const;
    bool boardActs() const;
    void setSearch(const QString &text);

    void lineAction(const Json &line, const Json &order);
    void orderAction(const Json &order);
    // Every kitchen line and every open table-order line served; the remote displays are not told.
    void serverAll();

    struct MenuItem {
        QString label;
        QString value;
    };
    QList<MenuItem> menu(bool portrait) const;
    void menuChosen(const QString &value);

    // The category dialog saved these ids (joined with ","): stored for this outlet, then read back.
    void saveCategory(const QString &ids);
    void setCategory();
    QString categoryFieldText() const;

    // At every build: keeps the application's server once it runs, redrawing when it notifies.
    void watchServer();

signals:
    void changed();

private:
    void redraw();
    void pushed();
    QString newStatus() const;
    // The open cart takes the status when the order screen works on that table order.
    static void cartStatus(const QString &tableOrderId, const QString &status, bool allMode, const QString &ids);

    QPointer<WaiterService> m_appServer;
    std::unique_ptr<ClockTimer> m_reload;
    bool m_closed = false;
};

// The open kitchen display of the server terminal; the order server reloads it through this.
inline QPointer<KDSPlaceOrderState> kdsGlobalKey;
