#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QPushButton;

// The picker of income and expense categories; closes with the tapped entry's map. Entry 0 (the
// cash screens' placeholder) shows only with showFirst.
class CashFlowCategoryDialog : public QWidget
{
    Q_OBJECT
public:
    CashFlowCategoryDialog(QList<Json> catList, bool showFirst, QWidget *context, QWidget *parent = nullptr);

    // Over `context`; a tap outside closes it with nothing.
    static QCoro::Task<std::optional<Json>> pick(QWidget *context, QList<Json> catList, bool showFirst);

    const QList<QPushButton *> &rows() const { return m_rows; }

private:
    QList<QPushButton *> m_rows;
};
