#pragma once

#include "customers/CustomerDialogState.h"
#include "ui/fields/BoundTexts.h"
#include "ui/fields/VelkoTextField.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class CustomFieldFormView;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class VelkoAutoComplete;
class VelkoButton;
class VelkoForm;
class VelkoSearch;
class VelkoTextController;

// The customer step of checkout: find a customer on the service or type one in, answer the
// outlet's custom fields and a note; closes with {"cust", "comment"}. The add and edit dialogs
// are the same form with the differences of their kind.
class CustomerDialog : public QWidget
{
    Q_OBJECT
public:
    using Kind = CustomerDialogState::Kind;

    CustomerDialog(CustomerDialogState::Args args, QWidget *context = nullptr, QWidget *parent = nullptr);
    // The result map, or none when the dialog was closed or dismissed.
    static QCoro::Task<std::optional<QVariantMap>> open(QWidget *context, CustomerDialogState::Args args);

    CustomerDialogState &state() { return *m_state; }
    VelkoAutoComplete *searchBox() const { return m_search; }
    // The edit form's plain search box.
    VelkoSearch *plainSearchBox() const { return m_plainSearch; }
    VelkoTextField *nameField() const { return m_name; }
    VelkoTextField *phoneField() const { return m_phone; }
    VelkoTextField *birthDateField() const { return m_birth; }
    VelkoTextField *emailField() const { return m_email; }
    VelkoTextField *addressField() const { return m_address; }
    QPushButton *changeAddressButton() const { return m_change; }
    VelkoTextField *taxField() const { return m_tax; }
    VelkoTextField *noteField() const { return m_note; }
    VelkoButton *completeButton() const { return m_complete; }
    // The control of custom field i: its text field, or the box of its option rows; nullptr
    // when the field shows none.
    QWidget *customControl(int i) const;
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    // The add and edit dialogs close with the customer they saved.
    static QCoro::Task<std::optional<CustomerPojo>> openForCustomer(QWidget *context, CustomerDialog *dialog);
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void addCustomFields(QVBoxLayout *column);
    void refresh();
    void fitToWindow();
    bool isKind(Kind kind) const { return m_state->args().kind == kind; }
    QCoro::Task<void> save();
    void dropFocus();

    CustomerDialogState *m_state;
    QPointer<QWidget> m_window;
    bool m_portrait = true;
    VelkoForm *m_form = nullptr;
    QScrollArea *m_scroll = nullptr;
    VelkoAutoComplete *m_search = nullptr;
    VelkoSearch *m_plainSearch = nullptr;
    VelkoTextController *m_searchCtrl = nullptr;
    VelkoTextController *m_birthCtrl = nullptr;
    BoundTexts m_bound {this}; // the fields over the form's texts
    VelkoTextField *m_name = nullptr;
    VelkoTextField *m_phone = nullptr;
    VelkoTextField *m_birth = nullptr;
    VelkoTextField *m_email = nullptr;
    VelkoTextField *m_address = nullptr;
    QPushButton *m_change = nullptr;
    VelkoTextField *m_tax = nullptr;
    VelkoTextField *m_note = nullptr;
    VelkoButton *m_complete = nullptr;
    CustomFieldFormView *m_customView = nullptr;
};
