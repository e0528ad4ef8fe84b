#pragma once

#include "ui/host/SnackBar.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class ClockTimer;
class QLabel;

// Shows one snackbar at a time across the bottom of the widget it lives in (a window or a dialog).
class SnackbarHost : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDisplayMs = 4000;

    explicit SnackbarHost(QWidget *host);
    ~SnackbarHost() override;

    void showSnackBar(const SnackBar &bar);
    QString currentText() const;
    bool isShowing() const { return isVisible(); }

    // The host of the dialog `w` sits in, else that of its window (made on first use).
    static SnackbarHost *of(QWidget *w);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void place();
    QLabel *m_label;
    std::unique_ptr<ClockTimer> m_timer;
};
