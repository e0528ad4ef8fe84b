#pragma once

#include "catalog/SyncPage.h"
#include "catalog/SyncProgress.h"

#include <QCoro/QCoroTask>

// The wait while the card-holding customers download into the local cache, on the sync page. It
// closes itself when the download ends and a failure is then said on the screen beneath. A tap
// outside or Escape dismisses it: the download stops after the request in flight, writing nothing.
class SyncCustomerDialog : public SyncPage
{
    Q_OBJECT
public:
    explicit SyncCustomerDialog(QWidget *parent = nullptr);

    // Nearly the whole window it is shown in, leaving a margin to tap outside.
    QSize sizeHint() const override;
    // Its height is the window's, not that of its wrapped texts.
    bool hasHeightForWidth() const override { return false; }

    // Shows the dialog over `context` and downloads; completes when the download has ended and
    // the dialog has closed.
    static QCoro::Task<void> open(QWidget *context);

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    SyncProgress m_progress;
    QWidget *m_window = nullptr; // the window whose size it follows
};
