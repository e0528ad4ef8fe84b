#pragma once

#include "catalog/SyncProgress.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class DishDownload;
class PlaceOrderProvider;

// The master-data sync without its window: the outlet settings, then the downloads in their
// order, each kept until every step has answered; then all tables are replaced in one transaction
// with `updatetime`, so the order screen never reads half of a new catalog. Then the stock alert
// and the choice of where the user goes. A failed step, or a reply that cannot be stored, ends the
// sync with every table and `updatetime` as they were.
class MasterDataSync : public QObject
{
    Q_OBJECT
public:
    enum class Ending {
        Failed, // the dialog closes onto the screen that opened it
        HomeScreen, // a fresh home screen replaces every route
        KitchenChoice, // the kitchen choice was shown over the dialog and has closed
    };
    enum class Step {
        Settings,
        Cuisines,
        Dishes,
        PaymentModes,
        Units,
        ItemComments,
        Offers,
        Tables,
        Sections,
        CuisineGroups,
        Salesmen,
        StockAlert,
        Redirect,
        Done
    };
    Q_ENUM(Step)

    // What the window shows for the sync; the logic waits for both.
    class Host
    {
    public:
        virtual ~Host();
        virtual QCoro::Task<void> showLowStock(Json lowStock, Json expiryStock) = 0;
        virtual QCoro::Task<void> showKitchenChoice() = 0;
    };

    MasterDataSync(bool fromHome, PlaceOrderProvider &provider, Host &host, QObject *parent = nullptr);
    ~MasterDataSync() override;

    // Runs the whole chain once and starts the 1 s progress timer.
    QCoro::Task<Ending> run();
    QString progressText() const { return m_progress.text(); }
    Step step() const { return m_step; }
    // Why the sync ended at its step; empty when it did not fail.
    QString failure() const { return m_failure; }

signals:
    void progressChanged(const QString &text);

private:
    using Store = bool (*)(const Json &list, QString *error);
    // A step that has answered: how its reply replaces its table(s), once all have answered.
    struct Staged {
        Step step;
        std::function<bool(QString *error)> store;
    };
    // Keeps a list reply for its table; anything else fails the step. Moved in: a dish list can be
    // tens of megabytes.
    // A list reply, held to its ceiling (ServiceBounds), staged for the one write at the end.
    bool download(Json reply, Store store, const char *tag, qsizetype ceiling);
    // Every catalog step, then their tables replaced together.
    QCoro::Task<bool> catalog();
    // The dish list, read dish by dish as it arrives and kept as the rows it stores.
    QCoro::Task<bool> dishes();
    QCoro::Task<bool> offers();
    QCoro::Task<bool> salesmen();
    // Replaces every staged table and stamps `updatetime`, all in one transaction.
    QCoro::Task<bool> storeStaged();
    bool storeTogether();
    QCoro::Task<Ending> checkStock();
    QCoro::Task<Ending> redirectScreen();
    bool fail(const Json &reply, const QString &why);

    bool m_fromHome;
    PlaceOrderProvider &m_provider;
    Host &m_host;
    Step m_step = Step::Settings;
    SyncProgress m_progress;
    QString m_failure;
    std::vector<Staged> m_staged;
    std::shared_ptr<DishDownload> m_dishes; // until storeStaged writes them
    bool m_dishesStaged = false; // their rows wait in the attached file
};
