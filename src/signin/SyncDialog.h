#pragma once

#include "catalog/SyncPage.h"

#include <QCoro/QCoroTask>

class AppScope;

// The full-page wait shown while the master data downloads. It closes itself when the sync leads
// the user on; when the sync fails it says so and offers a retry, or a close back to the screen
// that opened it.
class SyncDialog : public SyncPage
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
    void showFailure(bool failed);

    AppScope &m_scope;
    bool m_fromHome;
    bool m_started = false;
    QWidget *m_failure; // the failure text with its two buttons
};
