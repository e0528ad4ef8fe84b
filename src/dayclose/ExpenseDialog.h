/*
 * Declares the expense list dialog, which draws what its ExpenseListState holds and sends
 * deletions back to it.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class ExpenseListState;
class QPushButton;
class ReplyPages;

// The cash day's expense entries, each with its delete.
class ExpenseDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ExpenseDialog(QWidget *context, QWidget *parent = nullptr);

    ExpenseListState &state() { return *m_state; }
    ReplyPages *pages() const { return m_pages; }
    // Holds the buttons of the last rows built; a rebuild replaces them, so pointers taken from
    // here should not be kept.
    const QList<QPushButton *> &deleteButtons() const { return m_deletes; }

private:
    void rebuild();
    QWidget *rowUI(int index);
    QCoro::Task<void> remove(QString id);

    ExpenseListState *m_state;
    ReplyPages *m_pages;
    QWidget *m_rowsPage;
    QList<QPushButton *> m_deletes;
};
