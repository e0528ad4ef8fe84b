#pragma once

#include "checkout/loyalty/CustLoyaltyDialogState.h"
#include "orderentry/CheckoutDialogs.h"
#include "ui/fields/BoundTexts.h"
#include "ui/fields/VelkoTextField.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

class CustomFieldFormView;
class FitScrollArea;
class PlaceOrderProvider;
class QLabel;
class QPushButton;
class VelkoAutoComplete;
class VelkoButton;
class VelkoButtonRed;
class VelkoForm;
class VelkoTextController;

// The outlet's own loyalty points before payment: find the customer, see the points, and pay in
// full or redeem them (from the payment dialogs), or continue with the customer (from order entry).
// Closes with false (close), "skip", the customer, the pay or redeem map, or nothing when dismissed.
class CustLoyaltyDialog : public QWidget
{
    Q_OBJECT
public:
    // `provider` gives the currency and outlives the dialog; none shows no currency.
    CustLoyaltyDialog(CustLoyaltyDialogState::Inputs inputs, const PlaceOrderProvider *provider,
        QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QVariant>> open(
        QWidget *context, CustLoyaltyDialogState::Inputs inputs, const PlaceOrderProvider *provider);
    // What checkout reads of the value: the map with its "cust" as the customer, a customer,
    // "skip", false, or nothing for a dismissed dialog.
    static CheckoutAnswer answer(const std::optional<QVariant> &value);

    CustLoyaltyDialogState &state() { return *m_state; }
    VelkoAutoComplete *searchBox() const { return m_search; }
    VelkoTextField *nameField() const { return m_name; }
    VelkoTextField *phoneField() const { return m_phone; }
    VelkoTextField *birthDateField() const { return m_birth; }
    VelkoTextField *taxField() const { return m_tax; }
    VelkoTextField *addressField() const { return m_address; }
    QPushButton *changeAddressButton() const { return m_change; }
    CustomFieldFormView *customFields() const { return m_custom; }
    QLabel *pointsLabel() const { return m_points; }
    VelkoButton *redeemButton() const { return m_redeem; }
    VelkoButton *payButton() const { return m_pay; }
    VelkoButton *continueButton() const { return m_continue; }
    VelkoButtonRed *closeButton() const { return m_close; }
    VelkoButtonRed *skipButton() const { return m_skip; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void refresh();
    void finishWith(const std::optional<QVariant> &value);
    QString money(const QString &amount) const;

    CustLoyaltyDialogState *m_state;
    QPointer<const PlaceOrderProvider> m_provider;
    VelkoForm *m_form = nullptr;
    FitScrollArea *m_scroll = nullptr;
    VelkoTextController *m_searchCtrl = nullptr;
    VelkoTextController *m_birthCtrl = nullptr;
    BoundTexts m_bound {this};
    VelkoAutoComplete *m_search = nullptr;
    QWidget *m_details = nullptr;
    VelkoTextField *m_name = nullptr;
    VelkoTextField *m_phone = nullptr;
    VelkoTextField *m_birth = nullptr;
    VelkoTextField *m_tax = nullptr;
    VelkoTextField *m_address = nullptr;
    QPushButton *m_change = nullptr;
    CustomFieldFormView *m_custom = nullptr;
    QWidget *m_pointsBox = nullptr;
    QLabel *m_points = nullptr;
    VelkoButton *m_redeem = nullptr;
    QLabel *m_redeemLeft = nullptr;
    QLabel *m_redeemRight = nullptr;
    VelkoButton *m_pay = nullptr;
    VelkoButton *m_continue = nullptr;
    VelkoButtonRed *m_close = nullptr;
    VelkoButtonRed *m_skip = nullptr;
};
