#pragma once

#include "printsettings/PrinterScreenState.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QWidget>

class AppScope;
class QAbstractButton;
class QVBoxLayout;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// What the printer screen is opened with: the printer's tag, the kitchen printer's record, and
// the screen it was opened from.
struct PrinterScreenArgs {
    QString tag;
    QVariant kitchenPrinter;
    QString screen;
};
Q_DECLARE_METATYPE(PrinterScreenArgs)

// Sets up the printer of one printing role: the device choices of the system, the network form or
// the device lists, the paper width, a test receipt and the save, which closes with "added".
class PrinterScreen : public QWidget
{
    Q_OBJECT
public:
    PrinterScreen(AppScope &scope, const PrinterScreenArgs &args, QWidget *parent = nullptr);

    PrinterScreenState &state() { return m_state; }
    // Done once the stored printer is shown.
    bool isLoaded() const { return m_loaded; }
    VelkoTextField *titleField() const { return m_title; }
    VelkoTextField *portField() const { return m_port; }
    VelkoTextField *addressField() const { return m_address; }
    QAbstractButton *testButton() const;
    QAbstractButton *saveButton() const;
    // The shown rows: "imageMode", "device_<type>", "paper_<size>", "installed_<n>", "usb_<n>",
    // "bt_<n>"; nullptr when not shown.
    QAbstractButton *row(const QString &name) const;

    QCoro::Task<void> save();
    QCoro::Task<void> testPrint();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load();
    void scheduleRebuild();
    void rebuild();
    // The rows of a device type's list under its choice; nullptr while the list is empty.
    QWidget *deviceList(const QString &type);
    QWidget *paperBox();
    void addRow(QVBoxLayout *to, QAbstractButton *row, const QString &name);
    // Validates the network form when it is the chosen device; false when a field is invalid.
    bool formValid();
    // The checks of the save (with the title) or of the test; shows what stops them.
    bool passesChecks(bool withTitle);

    AppScope &m_scope;
    PrinterScreenState m_state;
    QWidget *m_box = nullptr;
    VelkoTextField *m_title = nullptr;
    QWidget *m_choices = nullptr;
    VelkoForm *m_netForm = nullptr;
    VelkoTextField *m_port = nullptr;
    VelkoTextField *m_address = nullptr;
    VelkoButton *m_test = nullptr;
    VelkoButton *m_save = nullptr;
    bool m_loaded = false;
    bool m_rebuildQueued = false;
    bool m_busy = false;
};
