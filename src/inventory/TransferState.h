#pragma once

#include "catalog/RestaurantPojo.h"
#include "core/Json.h"
#include "core/LatestLoad.h"
#include "inventory/ItemPojo.h"
#include "inventory/StockWriteOutcome.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

// The stock transfer to another outlet of the brand, of inventory items or of recipe raw
// materials: the outlets and the target, the transferable items, the chosen lines and their merge,
// the confirmation and the post. The two transfer screens are thin views over it.
class TransferState : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Item, Recipe };
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Busy, NoNetwork, Failed, Working };

    // What the line dialog closed with: a line, or the delete of the edited line.
    struct LineAnswer {
        std::optional<ItemPojo> line;
        bool remove = false;
    };
    struct Confirmation {
        QString cmt; // the comment as typed
        QString inv; // "yes" or "no": whether raw material is consumed
    };
    // The screen's dialogs; an unset one answers nothing.
    struct Dialogs {
        std::function<QCoro::Task<std::optional<RestaurantPojo>>(QList<RestaurantPojo>)> pickOutlet;
        // "item_remove_alert": true only for "yes".
        std::function<QCoro::Task<bool>()> askRemoveLines;
        std::function<QCoro::Task<std::optional<LineAnswer>>(ItemPojo item, bool edit)> lineDialog;
        std::function<QCoro::Task<std::optional<Confirmation>>(QString title)> confirm;
        // The service's refusal, with an empty title; completes when it is closed.
        std::function<QCoro::Task<void>(QString message)> message;
        // Before the lines of a transfer whose fate could not be told go again: true for "yes".
        std::function<QCoro::Task<bool>(QString question)> resend;
    };

    explicit TransferState(Kind kind, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setDialogs(Dialogs dialogs) { m_dialogs = std::move(dialogs); }

    QString route() const;
    QString titleKey() const;
    QString confirmTitleKey() const;
    bool takesScans() const { return m_kind == Kind::Item; }

    // The outlets, then the items of the first one.
    void initState();
    // The no-network panel's retry: the busy page, then from the outlets again.
    void retry();

    Body body() const;
    bool showsOutletBar() const { return !m_outlets.isEmpty(); }
    bool showsPanes() const { return !m_items.isEmpty(); }
    const QList<RestaurantPojo> &outlets() const { return m_outlets; }
    const std::optional<RestaurantPojo> &target() const { return m_target; }
    const QList<ItemPojo> &items() const { return m_items; }
    // Counts each replacement of the item list, so a view rebuilds its rows only then.
    int itemsVersion() const { return m_itemsVersion; }
    const QList<ItemPojo> &lines() const { return m_lines; }
    bool loadingItems() const { return m_itemReads > 0; }
    // False after a post whose fate is not known, until the items were read again.
    bool canSend() const { return m_outcome.canSend(); }
    const StockWriteOutcome &writeGuard() const { return m_outcome; }
    // From the read after a post of unknown fate: the line's item's stock as read, else "".
    QString stockBeside(const ItemPojo &line) const;
    // An item's stock figure in the list as read ("" when it is not there).
    QString stockFigure(const QString &itemId) const;

    void setSearch(const QString &text);
    const QString &search() const { return m_search; }
    // Shown while the search is empty or the lower-cased name holds the lower-cased search.
    bool isShown(const ItemPojo &item) const;

    double totalQuantity() const;
    // Shortest decimal form, always with a fraction: "0.0" with no lines, "5.0".
    QString totalText() const;
    // The line merges into the first chosen line of its item and batch (and unit, sold by weight),
    // the quantities added; else it is appended.
    void punchStockItem(ItemPojo line);

    QCoro::Task<void> outletTapped();
    QCoro::Task<void> itemTapped(int index);
    QCoro::Task<void> lineTapped(int index);
    // A wedge scan counts only while the strip is on screen, with a code and items.
    QCoro::Task<void> scanned(QString code, bool stripShown);
    QCoro::Task<void> doneClick();
    QCoro::Task<void> sendData(QString cmt, QString inv);
    Json transferBody(const QString &cmt, const QString &inv) const;

    static QString quantityText(double quantity);

signals:
    void changed();
    // No outlet to send to at the first load: the message was shown, the screen goes.
    void closeScreen();
    // The post was answered: a fresh screen of the same route takes this one's place.
    void restart();

private:
    QCoro::Task<void> getData();
    QCoro::Task<void> getItems();
    QCoro::Task<void> openLine(ItemPojo item);
    // The chosen lines as the stock tells of them, each item's stock as the list has it.
    QList<StockWriteOutcome::Line> writeLines() const;
    // What the item list read after a transfer of unknown fate told of it.
    void settled(StockWriteOutcome::Settled settled);

    Kind m_kind;
    Dialogs m_dialogs;
    std::optional<Json> m_reply;
    QList<ItemPojo> m_items;
    QList<ItemPojo> m_lines;
    QList<RestaurantPojo> m_outlets;
    std::optional<RestaurantPojo> m_target;
    QString m_search;
    int m_itemsVersion = 0;
    LatestLoad m_itemLoad;
    int m_itemReads = 0;
    bool m_dialogOpen = false;
    bool m_showStock = false;
    StockWriteOutcome m_outcome;
};
