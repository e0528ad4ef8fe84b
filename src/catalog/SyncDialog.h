#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QLabel;

// The full-page wait shown while the master data downloads. It has no buttons: it closes itself
// when the sync fails or leads the user on.
class SyncDialog : public QWidget
{
    Q_OBJECT
public:
    SyncDialog(AppScope &scope, bool fromHome, QWidget *parent = nullptr);
    // Shows the page over the whole window of `context` until it closes itself.
    static QCoro::Task<void> open(QWidget *context, AppScope &scope, bool fromHome);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> start();

    AppScope &m_scope;
    bool m_fromHome;
    bool m_started = false;
    QLabel *m_progress;
};
