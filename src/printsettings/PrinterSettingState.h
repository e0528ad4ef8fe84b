#pragma once

#include "platform/Platform.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// What the settings screen shows and writes: the held value of every row's setting, which rows the
// business type offers, and the row actions that do more than store a switch. Every write lands in
// the settings table before the held value changes.
class PrinterSettingState
{
public:
    PrinterSettingState();

    // The stored values in row order; the dine-in group only for table service. `portrait` picks
    // the default of the menu's row count.
    void getInfo(bool portrait);
    bool loaded() const { return m_loaded; }

    QString type() const { return m_type; }
    bool isTableService() const;
    // Section A's row codes for the business type, in order.
    QStringList printerRows() const;

    bool on(const QString &key) const { return m_flags.value(key); }
    QString text(const QString &key) const { return m_texts.value(key); }
    // The name of the UPI payment type, "" while none is chosen.
    QString upiName() const { return m_upiName; }

    // The switch pattern: stored as "true"/"false", then held.
    void setSwitch(const QString &key, bool value);
    // The kitchen printer and the category printers exclude each other: turning one on stores the
    // other off.
    void setKitchenPrinter(bool value);
    void setCategoryPrinters(bool value);
    void setText(const QString &key, const QString &value);
    // Takes up a value that something else stored (a dialog, the service's answer).
    void reread(const QString &key) { loadText(key); }

    // The opening and closing balance switch goes through the service: stored as "on"/"off" only
    // when the service took it (success 1), with "update_success_msg". True when stored.
    static QCoro::Task<bool> storeCashDrawer(bool on);

    // What the captain server's button does. Without an address a desktop asks for one first;
    // Linux counts as a desktop, so this terminal can start the server without a Wi-Fi address.
    enum class CaptainAction { AskAddress, Start, Stop };
    static CaptainAction captainAction(bool running, const QString &address, Platform::OperatingSystem os);
    // The display-token hint: the staff id in place of {{waiterId}}, blank with two-digit tokens.
    QString displayTokenHint() const;

    // Empties the cash and kitchen printer records and the category printers, all or none.
    [[nodiscard]] bool resetPrinters();
    // Other sittings stay on while such an order runs unsent: false, nothing stored, when refused.
    bool setSitting(bool value);

    enum class TableReset { Occupied, NoNetwork, Failed, Nothing, Broken, Replaced };
    // Replaces the local tables with the outlet's list from the service, only while none is occupied.
    // Shows the spinner while asking and the outcome's message.
    static QCoro::Task<TableReset> resetTables();

    // The language rows: the choices offered and the name of the current language.
    static QStringList languageChoices();
    static QString languageName(const QString &locale);

private:
    void loadFlag(const QString &key);
    void loadText(const QString &key);

    bool m_loaded = false;
    QString m_type;
    QHash<QString, bool> m_flags;
    QHash<QString, QString> m_texts;
    QString m_upiName;
};
