#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// What a dashboard tile does when tapped; the screens carry it out.
enum class TileAction {
    StartOrder, // staff list of cashiers
    Kitchen, // staff list of kitchen managers
    Admin, // admin dashboard, behind the outlet password when askpin is on
    Support,
    Help,
    Logout, // outlet sign-out
    Profile,
    Settings,
    Reports, // behind the report PIN when pin_report_status is "enable"
    ReportsDirect,
    ItemMaster, // behind the outlet password when askpin is on
    Inventory,
    BarcodePrint,
    LeaveAdmin // back to a fresh outlet dashboard
};

struct DashboardTile {
    QString key; // translation key of the title
    QString image; // under assets/images/
    TileAction action;
    bool operator==(const DashboardTile &) const = default;
};

// The settings that pick the tiles of each dashboard.
struct DashboardInputs {
    QString outletType; // outlet_type
    QString type; // business type
    QString resellerId;
    bool dorven = false; // OutletHelper::checkdorven
    bool itemMaster = false; // on/off setting item_master
    QString waiterId; // empty while the outlet itself is signed in
    // The system lists installed printers for the barcode printer (Windows, and Linux through CUPS).
    bool installedPrinters = false;

    static DashboardInputs fromSettings(bool dorven);
};

// The parts of a tile's action that show something; each dashboard supplies its own.
struct TileHooks {
    QPointer<QObject> owner; // the screen: nothing runs after a wait once it is gone
    std::function<QCoro::Task<bool>()> outletPassword; // passes at once while askpin is off
    std::function<QCoro::Task<bool>(QString pinKey)> pin;
    std::function<void(QString route)> open; // on top
    std::function<void(QString route)> openAlone; // replacing every route
    std::function<QCoro::Task<void>(QString role)> staff;
};

// The tile lists of the outlet and admin dashboards, and what a tapped tile does.
class DashboardMenu
{
public:
    static QList<DashboardTile> outletTiles(const DashboardInputs &in);
    static QList<DashboardTile> adminTiles(const DashboardInputs &in);
    // The get_count reply of an outlet without a catalogue yet.
    static bool isFirstRun(const Json &reply);
    // Runs the tile's guard and then its action; a guard that does not pass leaves the user where they were.
    static QCoro::Task<void> activate(TileAction action, TileHooks hooks);
};
