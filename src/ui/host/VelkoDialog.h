#pragma once

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>

class SnackbarHost;

// A modal page over the whole window of its context: the dimmed barrier, the shown part and a snackbar
// host of its own. It closes with the value the part hands to finishWith(), or with none when it is
// dismissed (a tap on the barrier or Escape, only while dismissible).
class VelkoDialog : public QDialog
{
    Q_OBJECT
public:
    enum Kind {
        Alert, // the part in a card, centred
        Sheet, // the part across the bottom, in the page background
        Plain, // the part centred with 15 units of side insets, no card
        Page, // the part fills the page
        Spinner // the part centred, no card
    };
    VelkoDialog(QWidget *context, QWidget *part, Kind kind, bool dismissible);
    ~VelkoDialog() override;

    // Opens the dialog and completes when it has closed, with the value it closed with.
    static QCoro::Task<std::optional<QVariant>> run(VelkoDialog *dialog);

    void finishWith(const QVariant &value);
    // Closes without a value, whatever the dismissible flag (used by code, never by a tap).
    void dismiss();
    std::optional<QVariant> value() const { return *m_result; }
    bool isDismissible() const { return m_dismissible; }
    Kind kind() const { return m_kind; }
    QWidget *part() const { return m_part; }
    SnackbarHost *snackbars() const { return m_snackbars; }

    // The dialog a widget sits in, or nullptr.
    static VelkoDialog *of(QWidget *w);
    // Closes the dialog that holds `from` with a value (as a route pops with a result).
    static bool finish(QWidget *from, const QVariant &value);
    // Closes the dialog that holds `from` without a value.
    static bool pop(QWidget *from);
    // The open dialogs, the last opened last; spinners excluded unless asked for.
    static QList<VelkoDialog *> openDialogs(bool withSpinner = false);

    void reject() override;
    // A message still showing when the dialog closes moves to what lies beneath it: "sent" and
    // "check your e-mail" are said just before the dialog that asked goes away.
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void followHost();
    void takeBackdrop();
    void takeSnackbarFromBeneath();

    Kind m_kind;
    bool m_dismissible;
    bool m_forced = false;
    QWidget *m_frame = nullptr;
    QPointer<QWidget> m_part;
    QPointer<QWidget> m_host;
    // The host as it looks, drawn under the barrier (the dialog is an opaque window).
    QPixmap m_backdrop;
    bool m_backdropDue = false;
    SnackbarHost *m_snackbars = nullptr;
    std::shared_ptr<std::optional<QVariant>> m_result;
};

// Resumes an awaiting coroutine once, when its dialog has finished or gone.
class DialogRelay : public QObject
{
    Q_OBJECT
signals:
    void done();
};
