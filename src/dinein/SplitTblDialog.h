#pragma once

#include "dinein/SplitTblDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

// Moves chosen quantities of a running table order's lines to another table; closes with true
// after a split.
class SplitTblDialog : public QWidget
{
    Q_OBJECT
public:
    SplitTblDialog(const QString &tableId, const QString &orderId, QWidget *context, QWidget *parent = nullptr);
    // True after a split; false when closed otherwise.
    static QCoro::Task<bool> open(QWidget *context, QString tableId, QString orderId);

    const SplitTblDialogState &state() const { return m_state; }
    const QList<QLineEdit *> &quantityFields() const { return m_fields; }
    QPushButton *tableBar() const { return m_tableBar; }
    void submitClick();

private:
    QWidget *itemUI();
    QWidget *rowUI(int index);
    void showTarget();
    void chooseTarget();

    SplitTblDialogState m_state;
    QList<QLineEdit *> m_fields;
    QPushButton *m_tableBar = nullptr;
    bool m_numbersReady = false;
    bool m_choosing = false;
};
