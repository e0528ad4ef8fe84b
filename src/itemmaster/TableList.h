#pragma once

#include <QWidget>

class AppScope;
class MasterListScreen;
class QPushButton;
class QStackedLayout;

// The outlet's tables and sections on the service, one view at a time, each with its own load
// and rows; a view shows its last rows while it loads again or after a failed load. The header's
// text button switches views and loads the one switched to; any close of a form loads its view.
class TableList : public QWidget
{
    Q_OBJECT
public:
    explicit TableList(AppScope &scope, QWidget *parent = nullptr);

    bool showingTables() const { return m_showTables; }
    MasterListScreen *tablesView() const { return m_tables; }
    // None before the sections were first shown.
    MasterListScreen *sectionsView() const { return m_sections; }
    MasterListScreen *currentView() const;
    // The switch button of the view shown.
    QPushButton *switchButton() const;
    void showTables(bool tables);

private:
    AppScope &m_scope;
    QStackedLayout *m_stack;
    MasterListScreen *m_tables = nullptr;
    MasterListScreen *m_sections = nullptr;
    QPushButton *m_toSections = nullptr;
    QPushButton *m_toTables = nullptr;
    bool m_showTables = true;
};
