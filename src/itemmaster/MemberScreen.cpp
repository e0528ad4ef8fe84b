/*
 * Builds the form for a new staff account and feeds MemberScreenState from it. Each field's
 * callback writes its text into m_state, so send() finds the current values there without reading
 * the widgets. The role takes another path: searchRole() runs the pick list, then updates both the
 * state and the text shown.
 */
#include "itemmaster/MemberScreen.h"

#include "core/AppLocalizations.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"

#include <QBoxLayout>
#include <QPointer>

// m_roleText starts from m_state.role, so m_state must stay declared before it in the class;
// members are built in declaration order.
MemberScreen::MemberScreen(QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [] {
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_member");
              setup.modifyTitleKey = QStringLiteral("add_new_member");
              return setup;
          }(),
          context, parent)
    , m_roleText(new VelkoTextController(m_state.role, this))
{
    // The flag is ignored because this form creates accounts and has nothing to delete.
    setSend([this](bool) { return m_state.send(); });
    setReplied(&MemberScreenState::replied);

    VelkoTextField::Options fullName;
    fullName.maxLine = 1;
    fullName.savelVal = [this](const QString &text) { m_state.fullName = text; };
    m_fullName = new VelkoTextField(tr_("txt_full_name"), std::move(fullName));
    body()->addWidget(m_fullName);

    const bool isPin = false;
    const bool lock = false;
    m_password = new VelkoPwd(tr_("txt_password"), tr_("empty_password"), isPin, lock,
        [this](const QString &text) { m_state.password = text; });
    body()->addWidget(m_password);

    m_role = new velkoDropDown(
        tr_("select_role"), m_roleText, [this] { searchRole(); },
        [](const QString &) -> std::optional<QString> { return std::nullopt; });
    body()->addWidget(m_role);

    VelkoTextField::Options address;
    address.minLine = 1;
    address.maxLine = 5;
    address.textInputType = Qt::ImhMultiLine;
    address.savelVal = [this](const QString &text) { m_state.address = text; };
    m_address = new VelkoTextField(tr_("address"), std::move(address));
    // A short window scrolls the form rather than squeezing the lines of the address.
    m_address->setMinimumHeight(m_address->sizeHint().height());
    body()->addWidget(m_address);

    VelkoTextField::Options phone;
    phone.maxLine = 1;
    phone.textInputType = Qt::ImhDialableCharactersOnly;
    phone.savelVal = [this](const QString &text) { m_state.phone = text; };
    m_phone = new VelkoTextField(tr_("txt_phone_number"), std::move(phone));
    body()->addWidget(m_phone);
}

QCoro::Task<void> MemberScreen::searchRole()
{
    // The form can be destroyed while the pick list is open. The guarded pointer is tested before
    // any member is touched after the wait.
    QPointer<MemberScreen> self(this);
    const QStringList roles = MemberScreenState::roles();
    const std::optional<int> picked = co_await PickListDialog::pick(this, tr_("select_role"), roles);
    // A dismissed list gives no index and leaves the role unchanged. With two roles, 1 selects
    // "Driver" and 2 would be rejected.
    if (!self || !picked || *picked < 0 || *picked >= roles.size())
        co_return;
    m_state.role = roles.at(*picked);
    m_roleText->setText(m_state.role);
}
