#pragma once

#include "customers/AddCardMembershipState.h"
#include "ui/fields/BoundTexts.h"
#include "ui/fields/VelkoTextField.h"

#include <QList>
#include <QWidget>

class AppScope;
class CustomFieldFormView;
class QScrollArea;
class QToolButton;
class VelkoButton;
class VelkoCheckBox;
class VelkoForm;
class VelkoSearch;
class VelkoTextController;

// The page that gives a customer a membership card: search the service's customers, or type a
// new one, then submit the card number (typed, scanned, or the phone). Opened with true it
// closes after an add with the phone.
class AddCardMembership : public QWidget
{
    Q_OBJECT
public:
    AddCardMembership(AppScope &scope, AddCardMembershipState::Inputs inputs, QWidget *parent = nullptr);

    AddCardMembershipState &state() { return *m_state; }
    VelkoSearch *searchBox() const { return m_search; }
    VelkoTextField *nameField() const { return m_name; }
    VelkoTextField *phoneField() const { return m_phone; }
    VelkoTextField *birthDateField() const { return m_birth; }
    VelkoTextField *emailField() const { return m_email; }
    VelkoTextField *addressField() const { return m_address; }
    VelkoTextField *cardField() const { return m_card; }
    QToolButton *scanButton() const { return m_scan; }
    QWidget *samePhoneTick() const { return m_tickBox; }
    CustomFieldFormView *customFields() const { return m_custom; }
    VelkoButton *submitButton() const { return m_submit; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void refresh();
    void showTick();
    QCoro::Task<void> submit();

    AppScope &m_scope;
    AddCardMembershipState *m_state;
    VelkoForm *m_form = nullptr;
    QWidget *m_box = nullptr;
    VelkoTextController *m_searchCtrl = nullptr;
    VelkoTextController *m_birthCtrl = nullptr;
    BoundTexts m_bound {this};
    VelkoSearch *m_search = nullptr;
    QWidget *m_searchRow = nullptr;
    VelkoTextField *m_name = nullptr;
    VelkoTextField *m_phone = nullptr;
    VelkoTextField *m_birth = nullptr;
    VelkoTextField *m_email = nullptr;
    VelkoTextField *m_address = nullptr;
    VelkoTextField *m_card = nullptr;
    QToolButton *m_scan = nullptr;
    QWidget *m_tickBox = nullptr;
    VelkoCheckBox *m_tick = nullptr;
    CustomFieldFormView *m_custom = nullptr;
    VelkoButton *m_submit = nullptr;
};
