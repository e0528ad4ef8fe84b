#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The inventory menu: which entries the outlet's settings offer, in two panels (stock items and
// recipe raw materials), and what a tapped entry does. The menu is read once (setMenu); a tap
// uses the switches as they were then, except transfer-recipe, which reads its switch again.
class InvMgmState : public QObject
{
    Q_OBJECT
public:
    enum class Entry {
        AddStock,
        Consumption,
        Request,
        AddRecipe,
        ItemWiseRecipe,
        RecipeConsumption,
        RawMaterialRequest,
        StockAccept,
        ReconcileItem,
        ReconcileRecipe,
        TransferItem,
        TransferRecipe,
    };
    // One row of a panel: its title (translated when the menu was read), picture and action.
    struct Model {
        QString title;
        QString image;
        Entry entry;
    };
    // What a tap shows or opens; the screen supplies them.
    struct Hooks {
        std::function<void(QString route, QVariant argument)> open; // pushed on top of the menu
        // "supplier" or "outlet"; none when the chooser is dismissed.
        std::function<QCoro::Task<std::optional<QString>>()> chooseSendTo;
        // The outlet PIN pad: true once the typed PIN matched, false when it was closed.
        std::function<QCoro::Task<bool>()> outletPin;
    };

    explicit InvMgmState(QObject *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Reads the settings and fills both panels; the screen runs it once, after it opened.
    void setMenu();
    bool built() const { return m_built; }
    const QList<Model> &itemEntries() const { return m_items; }
    const QList<Model> &recipeEntries() const { return m_recipes; }

    // The entry's action: a route, a snackbar when the outlet switched the feature off, or first
    // the send-to chooser or the outlet PIN.
    QCoro::Task<void> tap(Entry entry);

    static QString titleKey(Entry entry);

signals:
    void changed();

private:
    QCoro::Task<void> request(QString route);
    QCoro::Task<void> behindPin(QString route);
    void open(const QString &route, const QVariant &argument = {});

    Hooks m_hooks;
    bool m_built = false;
    QList<Model> m_items;
    QList<Model> m_recipes;
    QString m_recipeInventory; // truck_inv as read
    QString m_deduct;
    QString m_requestTo;
};
