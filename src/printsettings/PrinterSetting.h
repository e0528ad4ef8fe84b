#pragma once

#include "printsettings/PrinterSettingState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

class AppScope;
class QScrollArea;
class QVBoxLayout;

// The terminal's device settings: theme, language, then collapsible sections of coded rows
// (printers, other settings, dine-in, WhatsApp). Every control stores its setting at once.
class PrinterSetting : public QWidget
{
    Q_OBJECT
public:
    explicit PrinterSetting(AppScope &scope, QWidget *parent = nullptr);

    const PrinterSettingState &state() const { return m_state; }
    bool isExpanded(int section) const { return m_expanded.contains(section); }
    // The shown parts: "darkMode", "language", "heading_<index>", "arrow_<index>", "row_<code>",
    // "switch_<code>", "value_<code>"; nullptr when not shown.
    QWidget *part(const QString &name) const;

    // The optional parts of one coded row.
    struct Tile {
        QWidget *actionUI = nullptr; // ends the line: a switch, a value or a button
        QWidget *detailUI = nullptr; // under the line
        QString subtitle;
        bool switchExist = false;
        std::function<void()> onTap; // a tap on the row outside its switch
    };

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    bool landscape() const { return width() > height(); }
    QWidget *headingUI(const QString &title, int index);
    QWidget *velkoListTile(const QString &code, const QString &title, Tile tile);
    QWidget *switchTile(const QString &code, const char *titleKey, const QString &key);
    QWidget *valueText(const QString &code, const QString &text, bool mainColour);
    // A value at the row's end that answers a tap of its own ("tap_<code>"); the rest of the row does not.
    QWidget *valueButton(const QString &code, const QString &text, std::function<void()> onTap);
    QWidget *textButton(const QString &name, const QString &text, int size, std::function<void()> onTap);
    QWidget *checkLine(const QString &name, const char *labelKey, int size, const QString &key);
    QWidget *quickModeTile();
    QWidget *captainServerTile();
    QWidget *displayTokenTile();
    QWidget *kioskTile();
    QWidget *manualTaxTile();
    void printerSettingsUI(QVBoxLayout *column);
    void otherSettings(QVBoxLayout *column);
    void dineinSettings(QVBoxLayout *column);
    void waSettings(QVBoxLayout *column);
    // Stores first, then shows the new values while the screen is still open.
    void afterWrite(std::function<void(PrinterSettingState &)> write);

    QCoro::Task<void> openLangDialog();
    QCoro::Task<void> openPriceDialog();
    QCoro::Task<void> askResetPrinters();
    QCoro::Task<void> openTblColDialog();
    QCoro::Task<void> turnSitting(bool value);
    QCoro::Task<void> resetTables();
    QCoro::Task<void> pickCountry();
    QCoro::Task<void> openRoute(QString name, QVariant argument);
    QCoro::Task<void> openMenuUi();
    QCoro::Task<void> openColorStyle();
    QCoro::Task<void> openMenuItemColDialog();
    QCoro::Task<void> downloadImg();
    QCoro::Task<void> captainButton();
    QCoro::Task<void> turnCashDrawer(bool value);
    QCoro::Task<void> openServiceCharge();
    QCoro::Task<void> openUpiMode();
    // Runs a dialog that stores its own settings, then shows what it stored.
    QCoro::Task<void> runThenRebuild(QCoro::Task<void> dialog);
    void openKiosk();
    void shareKiosk();
    void showMsg(const QString &text);

    AppScope &m_scope;
    PrinterSettingState m_state;
    QList<int> m_expanded {0, 1, 2, 3};
    bool m_wasLandscape = false;
    int m_restoreScroll = -1; // where the page stood before a rebuild, until the new column is laid out
    QWidget *m_bar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_box = nullptr;
    QWidget *m_content = nullptr;
};
