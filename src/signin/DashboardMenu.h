#pragma once

#include "core/Json.h"

#include <QList>
#include <QString>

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
    bool windows = false;

    static DashboardInputs fromSettings(bool dorven);
};

// The tile lists of the outlet and admin dashboards.
class DashboardMenu
{
public:
    static QList<DashboardTile> outletTiles(const DashboardInputs &in);
    static QList<DashboardTile> adminTiles(const DashboardInputs &in);
    // The get_count reply of an outlet without a catalogue yet.
    static bool isFirstRun(const Json &reply);
};
