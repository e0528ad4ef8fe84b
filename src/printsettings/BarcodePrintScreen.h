#pragma once

#include "printing/BarcodeLabelState.h"
#include "ui/fields/VelkoTextController.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

class AppScope;
class BarcodeKeyboardListener;

// Prints item labels of catalogue dishes on the barcode printer: find a dish by scan or name,
// tick what the label shows, choose the size and the copies, print.
class BarcodePrintScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BarcodePrintScreen(AppScope &scope, QWidget *parent = nullptr);
    ~BarcodePrintScreen() override;

    BarcodeLabelState &state() { return m_state; }
    VelkoTextController &searchText() { return m_search; }
    VelkoTextController &copiesText() { return m_copies; }
    VelkoTextController &commentText() { return m_comment; }
    // The shown parts: "search", "printerSetup", "download", "signOut", "box_<0-4>", "comment",
    // "copies", "size_<size>", "testPrint", "print"; nullptr when not shown.
    QWidget *part(const QString &name) const;

    // A keyboard-wedge scan: used only while the screen is shown.
    void scanned(const QString &text);
    QCoro::Task<void> searchItem(QString text);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *appBar();
    void rebuild();
    QCoro::Task<void> openSetup();

    AppScope &m_scope;
    BarcodeLabelState m_state;
    VelkoTextController m_search;
    VelkoTextController m_copies {QStringLiteral("1")};
    VelkoTextController m_comment;
    // Undetermined until the screen is first shown or hidden.
    std::optional<bool> m_visible;
    std::unique_ptr<BarcodeKeyboardListener> m_scanner;
    QWidget *m_box = nullptr;
    QWidget *m_content = nullptr;
};
