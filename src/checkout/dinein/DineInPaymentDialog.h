#pragma once

#include "checkout/dinein/DineInPaymentDialogState.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class Navigator;
class PlaceOrderProvider;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class VelkoButton;
class VelkoButtonOrange;
class VelkoKeyPad;
class VelkoTextField;

// The settlement page of a running table order: the grand total, the totals lines, the payment
// modes, the cash amount chips with the tendered field and keypad, part payment and continue.
// What it shows and does is the state's; the page only lays it out and forwards the taps.
class DineInPaymentDialog : public QWidget
{
    Q_OBJECT
public:
    using KdsCallback = std::function<void(const QString &)>;

    // `detail` is order entry's own table order; it, `provider` and `navigator` (both may be
    // null) must outlive the page.
    DineInPaymentDialog(OfflineOrder &detail, DineInPaymentMap map, KdsCallback kdsCallback,
        PlaceOrderProvider *provider = nullptr, Navigator *navigator = nullptr, QWidget *parent = nullptr);
    ~DineInPaymentDialog() override;

    // Shows the page over the whole window of `context`: "added" once the table order was
    // finished, "resetOrder" when the split by items changed it, none when it was closed.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, OfflineOrder &detail, DineInPaymentMap map,
        KdsCallback kdsCallback, PlaceOrderProvider *provider = nullptr, Navigator *navigator = nullptr);

    DineInPaymentDialogState &state() { return m_state; }
    VelkoKeyPad *keyPad() const { return m_keyPad; }
    VelkoTextField *tenderedField() const { return m_tendered; }
    QString amountChip() const { return m_amountChip; }
    bool customAmount() const { return m_customAmount; }
    bool isPortrait() const { return m_isPortrait; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The split-by-items page over the window: this modal page takes no input under it, so it
    // hides while the route is up.
    QCoro::Task<std::optional<QString>> pushSplitBill(QVariantMap args);
    void refresh();
    QString layoutKey() const;
    void rebuild();
    QWidget *payModeUI();
    QWidget *amountUI();
    QWidget *footerUI();
    void choosePayMode(const PaymentMode &mode, bool selected);
    void chooseAmountChip(const QString &chip, bool selected);
    void scrollToKeyPad();
    // The tendered field and the keypad outlive the sections they sit in.
    void keepParts();

    DineInPaymentDialogState m_state;
    QPointer<PlaceOrderProvider> m_provider;
    QPointer<Navigator> m_navigator;
    QString m_currency;
    bool m_isPortrait = true;
    QString m_amountChip;
    bool m_customAmount = false;
    QString m_layoutKey;

    QLabel *m_title = nullptr;
    QLabel *m_subTotal = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_serviceCharge = nullptr;
    QLabel *m_tip = nullptr;
    QLabel *m_changeLabel = nullptr;
    QLabel *m_change = nullptr;
    QLabel *m_extraCharge = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_sections = nullptr;
    QHBoxLayout *m_body = nullptr;
    QWidget *m_side = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    QWidget *m_footer = nullptr;
    VelkoTextField *m_tendered = nullptr;
    VelkoKeyPad *m_keyPad = nullptr;
};
