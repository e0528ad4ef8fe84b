#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Where an entry screen's stock comes from or goes to: a list read from the service (suppliers or
// locations), not loaded until it arrives as a list, and the entry picked from it. The app-bar
// control shows the pick's name, else the translated `noneKey`; a tap loads the list and opens
// the picker, or opens the picker on the loaded list. Only the screen drops a pick.
class EntryPickChoice : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        // The read; the supplier read shows the spinner and the 101/102 snackbars itself.
        std::function<QCoro::Task<Json>(QObject *ctx)> fetch;
        const char *shownKey = "supplier_name";
        const char *noneKey = "select_supplier";
        // The picker over the list; nothing when it is closed without a pick.
        std::function<QCoro::Task<std::optional<Json>>(Json list)> pick;
    };
    // get_supplier_list, shown by `supplier_name`, "select_supplier" before a pick.
    static Setup suppliers();
    // get_warehouse_outlet_list, shown by `name`, "select_location" before a pick.
    static Setup locations();

    explicit EntryPickChoice(Setup setup, QObject *parent = nullptr);

    // The picker the view opens (SupplierDialog, LocationDialog).
    void setPicker(std::function<QCoro::Task<std::optional<Json>>(Json list)> pick) { m_setup.pick = std::move(pick); }

    bool loaded() const { return m_list.has_value(); }
    // A read of the list is under way.
    bool loading() const { return m_loading; }
    bool loadedEmpty() const { return m_list && m_list->empty(); }
    const std::optional<Json> &list() const { return m_list; }
    const std::optional<Json> &chosen() const { return m_chosen; }
    // The chosen entry's value under `key` as text ("" without a pick).
    QString chosenText(const char *key) const;
    QString controlText() const;

    // The list not loaded until it arrives again; with `show` the picker opens on it.
    QCoro::Task<void> load(bool show = true);
    // The picker on the loaded list; a returned map becomes the pick.
    QCoro::Task<void> open();
    // The app-bar control's tap.
    QCoro::Task<void> tap();
    // After a successful post: the pick dropped, and with `forgetList` the list not loaded.
    void reset(bool forgetList);

signals:
    void changed();

private:
    Setup m_setup;
    std::optional<Json> m_list;
    std::optional<Json> m_chosen;
    int m_generation = 0;
    bool m_loading = false;
};
