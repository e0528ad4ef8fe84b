#pragma once

#include "orders/ActiveTablePojo.h"
#include "orders/OfflineOrder.h"
#include "orders/SectionPojo.h"
#include "orders/TablePojo.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class WaiterService;

// The open dine-in screen, or none; it offers an invokable getData(), which the local order server
// runs (through the reload AppWiring installs) after a handheld changed the tables.
inline QPointer<QObject> dineInGlobalKey;

// The route argument: the order screen's delivery action.
struct DineInArgs {
    std::function<void()> delivery;
};
Q_DECLARE_METATYPE(DineInArgs)

// What the local table screen does without any widget: its settings, the repair of busy flags,
// the section choice and the three lists, and the grid the parts are laid out in.
class DineInScreenState
{
public:
    int cardsPerRow = 0; // 0: not decided yet
    std::optional<QList<SectionPojo>> sections;
    std::optional<SectionPojo> selectedSection;
    std::optional<QList<ActiveTablePojo>> runningTables;
    std::optional<QList<TablePojo>> freeTables;
    std::optional<QList<ActiveTablePojo>> otherSittings;
    bool showOtherSittings = false;
    WaiterService *orderServer = nullptr; // attached once seen running
    // Numbers of the next order started here; "" until prepared.
    QString orderNo, token;

    // What a start is given; what is unset was not asked.
    struct StartFields {
        std::optional<TablePojo> table {}; // none: an other sitting
        OptText name {}, phone {}, people {};
        std::optional<Waiter> cashier {};
        OptText sitting {};
    };
    // The new row's id, or (nothing written) the message of a table taken meanwhile; both empty
    // when the write failed.
    struct Started {
        QString rowId;
        QString refused;
    };

    bool loaded() const { return runningTables && freeTables && otherSittings; }

    // At a build: 1 card per row in portrait, 3 in landscape, when not decided yet.
    void decideGrid(bool landscape);
    // The stored cards per row (tbl_row, "1" to "3"), else `current`.
    static int storedCardsPerRow(int current);
    // Settings, repair of busy flags, sections (the first selected once), then fetchTbl.
    void getData();
    // The three lists for the selected section; asks an attached running server to push them.
    void fetchTbl();
    void selectSection(const SectionPojo &section);
    bool isSelected(const SectionPojo &section) const;

    // Prepares orderNo and token.
    QCoro::Task<void> createToken();
    // Writes the running order and marks its table occupied, in one transaction, only while the
    // table is still free and holds no running order; the order number becomes order_token.
    Started startneworder(const StartFields &fields);
    // A running order's row as a start writes it: the signed-in staff, this outlet, the clock read once.
    static OfflineOrder startRow(const QString &tableId, const QString &orderNo, const QString &token);
    // The dine-in start dialog is shown unless switched off (never stored counts as on).
    static bool askBeforeStart();

    // Parts grouped into rows of cardsPerRow indices; -1 is an empty cell.
    static QList<QList<int>> modifyList(int count, int cardsPerRow);

    // Pay and split are offered only for an order with lines that are not cancelled.
    static bool hasLines(const ActiveTablePojo &table);
};
