#pragma once

#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class VelkoForm;
class VelkoTextField;

// Picks the free table a running order moves to: the terminal's own free tables, or with the
// tables held on the service, the service's. Closes with the chosen table.
class ChangeTblDialog : public QWidget
{
    Q_OBJECT
public:
    ChangeTblDialog(const QString &tableName, bool dineinView, QWidget *context, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<TablePojo>> open(QWidget *context, QString tableName, bool dineinView);

    VelkoTextField *newTableField() const { return m_newTable; }
    std::optional<TablePojo> chosen() const { return m_chosen; }
    // The tap on the new-table field: loads the candidates and offers them.
    void chooseTable();
    void changeClick();

private:
    bool m_dineinView;
    bool m_loading = false;
    VelkoForm *m_form;
    VelkoTextField *m_newTable = nullptr;
    std::optional<TablePojo> m_chosen;
};
