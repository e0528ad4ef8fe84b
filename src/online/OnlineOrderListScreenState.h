#pragma once

#include "core/Json.h"
#include "core/SettingKeys.h"
#include "lan/WaiterService.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class OnlineOrderListScreenState;
// The open online order list's state, for the count poll, the socket and the order actions.
inline QPointer<OnlineOrderListScreenState> onlineOrderGlobalKey;
// The open delivery order list's state, for the count poll and the socket.
inline QPointer<OnlineOrderListScreenState> deliveryOrderGlobalKey;

// The orders the service holds, page by page, in the filters current, history and advance (the
// last by day when date-wise is on), and the order chosen for the pane beside the list. The
// busy flag is the one guard: a reload, a filter change or a further page asked while a page is
// on its way is dropped. The delivery order list reuses it.
class OnlineOrderListScreenState : public QObject
{
    Q_OBJECT
public:
    enum class Filter { Current, History, Advance };
    enum class Body { Loading, NoNetwork, Failed, List };
    // The delivery list of order entry: the outlet type instead of the cards per row, no
    // preparation minutes, a shorter reselection and its own key.
    enum class Kind { Online, Delivery };

    static inline const QString START_MINUTES = QStringLiteral("10");
    static constexpr int RESELECT_DELAY_MS = 50;
    static constexpr int FIRST_LOAD_DELAY_MS = 10;
    static constexpr int DELIVERY_RESELECT_DELAY_MS = 5;

    // `server` is handed on to the details and the status actions, never used here.
    explicit OnlineOrderListScreenState(WaiterService *server = nullptr, QObject *parent = nullptr);
    OnlineOrderListScreenState(Kind kind, WaiterService *server, QObject *parent = nullptr);
    ~OnlineOrderListScreenState() override;

    // Reloads page 1 of the delivery list, then of the online list, each while it is open.
    static void refreshOpenLists();

    // Reads the settings, then asks page 1 after a short delay (Platform::clock()).
    void open();
    // Page 1 again, unless a page is on its way.
    void onRefresh();
    // After a status action: the pages shown come again, page 1 first, and the rows stay as they
    // are until the last of them is in, so the view keeps its place; unless a page is on its way.
    void reloadInPlace();
    QCoro::Task<void> loadData();
    // The next page, unless one is on its way or the last one was reached.
    void loadMore();
    // The chip of a filter: nothing for the chosen one or while busy.
    void chipClick(Filter filter);
    void setDateWise(bool on);
    void setDate(const QDate &date);
    // The last day the date picker offers: today, or tomorrow from 19:00 (now plus five hours).
    static QDateTime lastSelectableMoment();
    // The no-network panel's retry: the spinner, then page 1.
    void retry();

    // Landscape: the pane empties at once and shows `orderId` reselectDelay() later.
    void tapOrder(const QString &orderId);
    void hideDetail();
    // Portrait: the detail route came back without a result.
    void detailClosed();

    // The card's preparation minutes of a pending UrbanPiper order; "10" until changed.
    QString prepTime(const QString &orderId) const;
    void plus(const QString &orderId);
    void minus(const QString &orderId);
    void setPrepTime(const QString &orderId, const QString &minutes);

    Filter filter() const { return m_filter; }
    bool dateWise() const { return m_dateWise; }
    QDate date() const { return m_date; }
    // "dd MMMM yyyy", as the date field shows it.
    QString dateText() const;
    int page() const { return m_page; }
    bool isBusy() const { return m_busy; }
    bool noMore() const { return m_noMore; }
    Body body() const;
    const QList<Order_DetailPojo> &orders() const { return m_orders; }
    // Counts the changes of orders(): a page that adds nothing leaves it, so a view keeps its rows.
    int ordersVersion() const { return m_ordersVersion; }
    const std::optional<QString> &selected() const { return m_selected; }
    // The order of the selection, while the list holds it.
    std::optional<Order_DetailPojo> selectedOrder() const;
    bool advanceShown() const { return m_advance == u"true"; }
    // From the setting `tbl_row`, else 0 (the view takes 1 in portrait and 3 in landscape).
    int cardsPerRow() const { return m_cardsPerRow; }
    WaiterService *server() const { return m_server.data(); }
    Kind kind() const { return m_kind; }
    int reselectDelay() const;
    // The delivery list: the setting `outlet_type` read at opening; a food court starts no
    // delivery order from the list.
    QString outletType() const { return m_outletType; }
    bool newOrderShown() const { return m_outletType != OutletType::FoodCourt; }

signals:
    void changed();
    // The selection changed: the view rebuilds its pane.
    void selectionChanged();
    // Only the minutes of one card changed.
    void prepTimeChanged(const QString &orderId);

private:
    Order_DetailPojo *orderOf(const QString &orderId);
    const Order_DetailPojo *orderOf(const QString &orderId) const;
    QCoro::Task<void> reselect(QString orderId);
    QCoro::Task<void> firstLoad();
    void installHooks();

    Kind m_kind = Kind::Online;
    QPointer<WaiterService> m_server;
    Filter m_filter = Filter::Current;
    bool m_dateWise = false;
    QDate m_date;
    int m_page = 1;
    bool m_busy = false;
    bool m_noMore = false;
    std::optional<Json> m_reply;
    QList<Order_DetailPojo> m_orders;
    // While the pages shown come again: the last of them, and the rows so far.
    int m_refillTo = 0;
    QList<Order_DetailPojo> m_refillRows;
    int m_ordersVersion = 0;
    std::optional<QString> m_selected;
    int m_selectGeneration = 0;
    QString m_advance;
    int m_cardsPerRow = 0;
    QString m_outletType;
};
