/*
 * Shows the stored outlet profile in a form, sends the edited values and leaves the screen once
 * they are accepted. The fields read from and save into m_state.
 */
#include "signup/ProfileScreen.h"

#include "core/AppLocalizations.h"
#include "signup/FormPage.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoForm.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QPointer>
#include <QVBoxLayout>

ProfileScreen::ProfileScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    // Must come before the fields are made, because textField copies each value as its starting
    // text.
    m_state.getData();
    QVBoxLayout *l = FormPage::build(this, m_scope, QStringLiteral("Tavikorn"), m_form, false);
    const QList<VelkoTextField *> fields {
        FormPage::textField("outlet_name", &m_state.name, FormRules::requiredBy("empty_brand_name")),
        FormPage::phoneField("outlet_number", &m_state.phone), FormPage::textField("outlet_address", &m_state.address),
        FormPage::textField("tax_no", &m_state.taxNo)};
    for (VelkoTextField *f : fields)
        l->addWidget(f);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); });
    l->addWidget(m_submit);
    l->addStretch(1);
    FormPage::chainReturn(this, fields, [this] { submit(); });
}

QCoro::Task<void> ProfileScreen::submit()
{
    if (m_busy || !m_form->submit(this))
        co_return;
    QPointer<ProfileScreen> self(this);
    m_busy = true;
    // The request works on a copy in this coroutine, which stays valid if the screen is destroyed
    // during the wait; self tells afterwards whether members may be touched.
    ProfileScreenState sent = m_state;
    const bool stored = co_await sent.updateData();
    if (!self)
        co_return;
    m_busy = false;
    if (stored && m_scope.navigator())
        m_scope.navigator()->pop();
}
