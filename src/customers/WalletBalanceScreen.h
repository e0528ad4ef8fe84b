#pragma once

#include "customers/WalletBalanceState.h"

#include <QWidget>

class AppScope;
class QBoxLayout;
class QVBoxLayout;
class VelkoKeyPad1;
class VelkoTextController;
class VelkoTextField;

// Changes the balance of a customer's wallet card on the service: a top-up (with its slip on the
// cash printer), a refund, or the correction or deletion of a ledger entry. The amount comes only
// from the keypad or the entry; the form sits above the keypad in portrait and beside it in
// landscape.
class WalletBalanceScreen : public QWidget
{
    Q_OBJECT
public:
    WalletBalanceScreen(AppScope &scope, WalletBalanceArgs args, QWidget *parent = nullptr);

    WalletBalanceState &state() { return *m_state; }
    bool isPortrait() const { return height() >= width(); }
    // "amount", "comment", "chip_<i>", "paymentLine", "keypad", "save", "update", "delete";
    // nullptr when the screen does not show it.
    QWidget *part(const QString &name) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *formUI();
    QWidget *payModeUI();
    QWidget *btnUI();
    QWidget *keyPadUI();
    void placeParts();
    void showChoice();
    // The state's checks, shown under the fields.
    void showErrors();
    QCoro::Task<void> run(int action);

    AppScope &m_scope;
    WalletBalanceState *m_state;
    VelkoTextController *m_amountText;
    VelkoTextController *m_commentText;
    VelkoTextField *m_amount = nullptr;
    VelkoTextField *m_comment = nullptr;
    QList<QWidget *> m_chips;
    QWidget *m_form = nullptr;
    QWidget *m_buttons = nullptr;
    VelkoKeyPad1 *m_keypad = nullptr;
    QBoxLayout *m_split = nullptr;
    QVBoxLayout *m_first = nullptr;
    QVBoxLayout *m_second = nullptr;
    bool m_placedPortrait = false;
    bool m_placed = false;
};
