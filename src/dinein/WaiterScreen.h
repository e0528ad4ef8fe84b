#pragma once

#include "dinein/WaiterScreenState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class AppScope;
class QAbstractButton;
class QFrame;
class QToolButton;
class WaiterLoginDialog;

// The staff list of the outlet dashboard: one row per cashier or kitchen manager; a tap signs
// that person in, after the PIN pad when the outlet asks for the cashier PIN.
class WaiterScreen : public QWidget
{
    Q_OBJECT
public:
    WaiterScreen(AppScope &scope, const QVariantMap &argument, QWidget *parent = nullptr);

    const WaiterScreenState &state() const { return m_state; }
    // One per listed person, in list order.
    const QList<QAbstractButton *> &rows() const { return m_rows; }
    QToolButton *backButton() const { return m_back; }
    // The PIN pad while it is open.
    WaiterLoginDialog *pinDialog() const;

    void tap(int row);
    // Back to the dashboard.
    void back();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void openPinPad(const Waiter &waiter);
    void login(const Waiter &waiter, const QString &code);
    static QCoro::Task<void> follow(QPointer<WaiterScreen> self, WaiterScreenState::Next next, Waiter waiter);
    void openSyncDialog();

    AppScope &m_scope;
    WaiterScreenState m_state;
    QToolButton *m_back = nullptr;
    QFrame *m_box = nullptr;
    QList<QAbstractButton *> m_rows;
    QPointer<WaiterLoginDialog> m_pinDialog;
    bool m_signingIn = false; // one sign-in request at a time
};
