#pragma once

#include "ui/host/SnackBar.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <memory>

class ClockTimer;
class QLabel;

// Shows one snackbar at a time across the bottom of the widget it lives in (a window or a dialog),
// above any buttons there; a message that comes while one shows waits its turn, so none is lost to
// the next, unless it makes the one on show out of date: then it takes that one's place at once.
class SnackbarHost : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDisplayMs = 4000;

    explicit SnackbarHost(QWidget *host);
    ~SnackbarHost() override;

    void showSnackBar(const SnackBar &bar);
    QString currentText() const;
    QStringList waiting() const { return m_queue; }
    bool isShowing() const { return isVisible(); }
    // The message showing on `from` and those waiting there carry on here, in their order.
    void takeOver(SnackbarHost &from);

    // The host of the dialog `w` sits in, else that of its window (made on first use).
    static SnackbarHost *of(QWidget *w);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void place();
    QList<QRect> buttonAreas() const;
    void showNow(const QString &text);
    void next();
    QLabel *m_label;
    QStringList m_queue;
    std::unique_ptr<ClockTimer> m_timer;
};
