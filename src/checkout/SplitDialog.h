#pragma once

#include "checkout/SplitDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;
class VelkoQty;
class VelkoTextController;
class VelkoTextField;

// Divides a total over several payments, each with its payment type, amount and, when asked
// for, the payer's name and phone. Closes with the accepted rows.
class SplitDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SplitDialog(const QString &total, QWidget *context = nullptr, QWidget *parent = nullptr);

    // The accepted rows; none when closed without charging, or when the outlet has no payment type.
    static QCoro::Task<std::optional<QList<SplitPojo>>> open(QWidget *context, const QString &total);

    // The widgets of one row on screen.
    struct RowUi {
        QToolButton *remove = nullptr;
        VelkoTextField *type = nullptr;
        VelkoTextField *name = nullptr;
        VelkoTextField *amount = nullptr;
        VelkoTextField *phone = nullptr;
    };

    const SplitDialogState &state() const { return m_state; }
    const QList<RowUi> &rowUi() const { return m_rowUi; }
    QLabel *remainingLine() const { return m_remaining; }
    VelkoQty *counter() const { return m_counter; }
    VelkoButton *chargeButton() const { return m_charge; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void fitScreen(QSize screen);
    void rebuildRows();
    // Sets every field from its row and puts the caret back in the row last edited.
    void redraw();
    QWidget *rowWidget(int index);
    QCoro::Task<void> chooseType(int index);
    void amountEdited(int index, const QString &text);
    void chargeClick();

    SplitDialogState m_state;
    bool m_hasTypes = false;
    QPointer<QWidget> m_context;
    ScreenWatch *m_watch;
    QSize m_screen;
    QLabel *m_remaining = nullptr;
    VelkoQty *m_counter = nullptr;
    QWidget *m_counterSlot = nullptr;
    QVBoxLayout *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rowsBox = nullptr;
    QList<RowUi> m_rowUi;
    QList<VelkoTextController *> m_ctrls;
    VelkoButton *m_charge = nullptr;
    bool m_choosing = false;
};
