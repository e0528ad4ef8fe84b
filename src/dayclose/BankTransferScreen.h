#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AppScope;
class BankTransferState;
class QFrame;
class QPushButton;
class VelkoForm;
class VelkoTextController;
class VelkoTextField;

// A bank deposit of the till's cash with its note, over the deposits the service holds.
class BankTransferScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BankTransferScreen(AppScope &scope, QWidget *parent = nullptr);

    BankTransferState &state() { return *m_state; }
    VelkoTextField *amountField() const { return m_amountField; }
    VelkoTextField *noteField() const { return m_noteField; }
    QPushButton *saveButton() const { return m_save; }
    // The history rows' delete icons, in row order (the header's first); inert ones are disabled.
    const QList<QPushButton *> &deleteIcons() const { return m_deletes; }
    QWidget *historySection() const { return m_history; }
    QCoro::Task<void> save();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *historyRow(int index);
    QCoro::Task<void> remove(Json row);

    AppScope &m_scope;
    BankTransferState *m_state;
    VelkoTextController *m_amountText;
    VelkoTextController *m_noteText;
    QString m_amount;
    QString m_note;
    QWidget *m_body;
    QFrame *m_box = nullptr;
    VelkoForm *m_form = nullptr;
    VelkoTextField *m_amountField = nullptr;
    VelkoTextField *m_noteField = nullptr;
    QPushButton *m_save = nullptr;
    QWidget *m_history = nullptr;
    QList<QPushButton *> m_deletes;
    bool m_sending = false;
};
