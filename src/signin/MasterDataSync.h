#pragma once

#include "catalog/SyncProgress.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>

class PlaceOrderProvider;

// The master-data sync without its window: the downloads in their order, each table replaced in
// a transaction of its own once its reply has arrived as a list, then the stock alert and the
// choice of where the user goes. A failed step ends the sync; earlier tables stay replaced and
// later ones keep their rows.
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
    QCoro::Task<bool> settings();
    // Taken by reference: a dish list can be tens of megabytes.
    bool download(const Json &reply, Store store);
    QCoro::Task<bool> offers();
    QCoro::Task<bool> salesmen();
    QCoro::Task<Ending> checkStock();
    QCoro::Task<Ending> redirectScreen();
    bool fail(const Json &reply, const QString &why);

    bool m_fromHome;
    PlaceOrderProvider &m_provider;
    Host &m_host;
    Step m_step = Step::Settings;
    SyncProgress m_progress;
    QString m_failure;
};
