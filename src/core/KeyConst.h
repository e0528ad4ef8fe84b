#pragma once

#include "core/DbTransaction.h"

#include <QSet>
#include <QString>
#include <Qt>
#include <functional>
#include <optional>

// The only way to the stored settings. Every read gives the key's default when nothing (or the
// text "null") is stored; every write also removes the key from the legacy preferences store.
// Callers pass the key names of core/SettingKeys.h.
//
// The PINs of protected actions are stored as salted hashes: saveString hashes them by key, and
// every PIN check goes through checkPin.
class KeyConst
{
public:
    // Groups writes into one transaction. Keys written inside leave the legacy store only once
    // the batch commits, so a rolled-back batch loses nothing there. Batches nest.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        bool commit();

    private:
        friend class KeyConst;
        DbTransaction m_tx;
        Batch *m_outer;
        QSet<QString> m_legacyKeys;
        bool m_ended = false;
    };

    // The text of a setting, or its default. `orientation` is the asking screen's (vertical when
    // it is not wider than high); only `menu_item_row` depends on it.
    static QString retriveString(const QString &key, Qt::Orientation orientation = Qt::Horizontal);
    // An on/off setting: on only when the stored text is exactly "true"; unwritten keys give
    // their default.
    static bool retriveVal(const QString &key);
    // False when the database refused the write. A null text is stored as "".
    static bool saveString(const QString &key, const QString &value);
    static bool saveVal(const QString &key, std::optional<bool> flag);

    // PIN settings: stored hashed, never in the clear. The one list of them; the log masking
    // asks it too.
    static bool isPinKey(const QString &key);
    enum class PinCheck { Accepted, Rejected, NotSet };
    // Compares a typed code with the PIN setting `key` (or the installation's default PIN where
    // that applies). NotSet: there is no PIN to compare with, so no code can pass.
    static PinCheck checkPin(const QString &key, const QString &code);

    // Texts shown after a reply with `success` 101 (no network) or 102 (request failed).
    static QString noNetMsg();
    static QString apiCatchErrorMsg();
    // Sent to the service as `platform_type`.
    static QString getPlatform();

    // Sign-out resets. Each is one batch and is complete when it returns, the outlet reset that
    // the staff and kitchen resets start on a device-code terminal included. False when a write failed.
    static bool logoutOutlet();
    static bool logoutWaiter();
    static bool logoutKitchen();

    // What the resets ask of the areas above the settings. The application installs them at
    // start-up (AppWiring::install); a reset without its tables hook reports failure.
    struct SignOutHooks {
        std::function<bool()> outletTables; // held carts, units, staff and salesmen
        std::function<bool()> staffTables;  // held carts
        std::function<void()> emptyCart;    // the cart of the order being taken and its offers
    };
    static void setSignOutHooks(SignOutHooks hooks);

private:
    static QString defaultOf(const QString &key, Qt::Orientation orientation);
    static void removeFromLegacy(const QString &key);
    static inline Batch *s_batch = nullptr;
};
