#pragma once

#include "reports/ReportMasterState.h"
#include "ui/controls/MenuPaneSplit.h"

#include <QList>
#include <QWidget>

class AppScope;
class QToolButton;
class QVBoxLayout;
class ScreenWatch;

// The report list. In portrait it fills the screen and a row opens its report as a page; in
// landscape the list stands beside a pane that shows the chosen report, whose print and e-mail
// actions (and the cash printer's settings) sit in the list's title bar.
class ReportMaster : public QWidget
{
    Q_OBJECT
public:
    explicit ReportMaster(AppScope &scope, QWidget *parent = nullptr);
    ~ReportMaster() override;

    ReportMasterState &state() { return m_state; }
    // The rows, in list order; each row's objectName is its route.
    const QList<QWidget *> &rows() const { return m_rows; }
    QWidget *rowOf(const QString &route) const;
    // The report in the pane; null before a row was chosen.
    QWidget *detail() const { return m_split->detail(); }
    QWidget *pane() const { return m_split->pane(); }
    bool isLandscape() const { return m_landscape; }
    QToolButton *printerButton() const { return m_printer; }
    QToolButton *printButton() const { return m_print; }
    QToolButton *emailButton() const { return m_email; }

    // A report's screen as the pane shows it, handing its actions over through `registerFun`;
    // the route table's page for a report not built yet.
    static QWidget *paneScreen(AppScope &scope, const QString &route, ReportActions::RegisterFun registerFun);

    void tapped(const QString &route);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void showButtons();
    void turn(bool landscape);
    void back();

    AppScope &m_scope;
    ReportMasterState m_state;
    ScreenWatch *m_watch = nullptr;
    bool m_landscape = false;
    QToolButton *m_printer = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_email = nullptr;
    QVBoxLayout *m_list = nullptr;
    QList<QWidget *> m_rows;
    MenuPaneSplit *m_split = nullptr;
};
