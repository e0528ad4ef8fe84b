#pragma once

#include "catalog/ComboItem.h"
#include "catalog/Pre.h"
#include "catalog/VarPojo.h"
#include "core/Json.h"
#include "orders/OfflineOrder.h"
#include "orders/SendOrderPojo.h"
#include "printing/PrintTransport.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

struct DishOrderPojo;
struct KitchenPrinterPojo;
struct Order;
struct OrderDetailPojo;

// One line of a kitchen ticket, whichever record it was read from.
struct KotLine {
    OptText qty;
    OptText name;
    OptText cusineid;
    OptText weight;
    OptText sortnm;
    OptText status;
    QList<VarPojo> variations; // chosen, printed with their quantities
    QList<Pre> options; // chosen options of a server order line
    OptText prenm;
    OptText comment;
    QList<ComboItem> comboMembers;
    OptText combo;

    static KotLine from(const Order &line);
    static KotLine from(const OrderDetailPojo &line);
    static KotLine from(const DishOrderPojo &line);
    // The weight part of a line: a space, the weight and the unit; none for a weight that is
    // empty, zero or no number.
    static QString weightPart(const OptText &weight, const OptText &unit);
    // An item map of a stored ticket.
    static KotLine fromItemMap(const Json &item);
    template <typename T> static QList<KotLine> listOf(const QList<T> &lines)
    {
        QList<KotLine> out;
        for (const T &line : lines)
            out << from(line);
        return out;
    }
};

// The KOT print job: routes an order's lines to the kitchen printer or to the category kitchen
// printers, lays out one ticket per printer job and stores each in the KOT log. Every printer job
// has a transport of its own, so jobs that overlap never mix their output. A ticket whose
// printer could not be reached, or that has no printer set up, is still laid out and logged, and
// one message at the end of the call names the printers that missed their tickets.
class KitchenPrintReceipt : public QObject
{
    Q_OBJECT
public:
    using Align = EscPosGenerator::Align;
    // A saved, server or online order; a running table order (its lines come as `items`); or a
    // stored ticket's record, printed again.
    using KotOrder = std::variant<SendOrderPojo, OfflineOrder, Json>;

    struct Info {
        bool allowDt = false;
        QString restaurantName;
        QString username;
        bool topSpace = false;
        bool bottomSpace = false;
        bool categoryName = false;
    };

    // What one call is asked to do. `items` replace the order's own lines; an empty list counts
    // as none.
    struct KotRequest {
        bool cancelItem = false;
        bool isItemWise = false;
        std::optional<QList<KotLine>> items {};
        bool showProgress = true;
    };

    static constexpr int itemWiseGapMs = 500;
    static constexpr int categoryGapMs = 1000;

    explicit KitchenPrintReceipt(QObject *context, QObject *parent = nullptr);
    ~KitchenPrintReceipt() override;

    const Info &info() const { return m_info; }

    // Ends when every printer job it started has ended, or at once after the message that both
    // kitchen roles are off.
    QCoro::Task<void> createKitchenReceipt(KotOrder order, QString catIds, KotRequest request);
    QCoro::Task<void> createKitchenReceipt(KotOrder order, QString catIds);

    // The waiting limits given to each printer job's transport (tests shorten them).
    void setTimeouts(int connectMs, int deadlineMs);

    // The texts the call's lines are read from; the ticket's KOT record is built from these.
    struct Header {
        QString token;
        QString orderNo;
        QString time;
        QString orderType;
        QString channelOrderId;
        QString payModeText;
        QString payMode;
        QString table;
        QString sitting;
        QString custName;
        QString custPhone;
        QString comment;
        QString restName;
        QString orderBy;
        bool reprint = false;
        QList<KotLine> lines;
    };
    Header headerOf(const KotOrder &order) const;

private:
    void getInfo();
    QCoro::Task<void> route(QString catIds, bool itemWise);
    // One printer job after `delayMs`; false when its printer missed the ticket.
    QCoro::Task<bool> processPrint(
        int delayMs, QString record, bool imageMode, QString catIds = {}, std::optional<int> itemPos = {});
    QCoro::Task<void> printKitchenReceipt(PrintTransport &t, QString catIds, std::optional<int> itemPos);
    static QCoro::Task<void> layOutIfAlive(
        QPointer<KitchenPrintReceipt> job, PrintTransport &t, QString catIds, std::optional<int> itemPos);
    QList<KotLine> itemWiseLines() const;

    // Row operations into the job's sink; a row that cannot be written prints the error row.
    void printOneRow(PrintTransport &t, const QString &text, bool isBig = false);
    void printLeftRow(PrintTransport &t, const QString &text);
    void printLeftRow_var(PrintTransport &t, const QString &text);
    void printRow(PrintTransport &t, const QString &left, const QString &right);
    // Item rows and their sub-rows differ only in their styles and the initialise command.
    void leftRow(PrintTransport &t, const QString &text, const PrintTransport::Style &network,
        const PrintTransport::Style &buffer, bool resetFirst);
    void printDivider(PrintTransport &t);
    void printCatch(PrintTransport &t);

    QPointer<QObject> m_context;
    Info m_info;
    std::optional<KotOrder> m_order;
    std::optional<QList<KotLine>> m_items;
    bool m_cancelItem = false;
    QList<std::shared_ptr<PrintTransport>> m_running;
    int m_connectTimeoutMs;
    int m_deadlineMs;
    int m_shownProgress = 0;
};
