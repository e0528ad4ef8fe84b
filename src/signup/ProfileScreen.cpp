#include "signup/ProfileScreen.h"

#include "app/AppScope.h"
#include "app/Navigator.h"
#include "core/AppLocalizations.h"
#include "signup/FormRules.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

ProfileScreen::ProfileScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    m_state.getData();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(velkoAppBar::velkoAP(QStringLiteral("Tavikorn"), this, nullptr, [this] {
        if (m_scope.navigator())
            m_scope.navigator()->pop();
    }));
    m_form = new VelkoForm(this);
    auto *l = new QVBoxLayout(m_form);
    l->setContentsMargins(24, 16, 24, 16);
    l->setSpacing(12);
    outer->addWidget(m_form, 1);

    auto field = [&](const char *label, QString *value, Qt::InputMethodHints hints = Qt::ImhNone,
                     const char *emptyKey = nullptr) {
        VelkoTextField::Options o;
        o.val = *value;
        o.textInputType = hints;
        o.savelVal = [value](const QString &t) { *value = t; };
        if (emptyKey)
            o.validatorFun = [emptyKey](const QString &t) { return FormRules::required(t, emptyKey); };
        auto *f = new VelkoTextField(tr_(label), o);
        l->addWidget(f);
        if (f->lineEdit())
            connect(f->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    };
    field("outlet_name", &m_state.name, Qt::ImhNone, "empty_brand_name");
    field("outlet_number", &m_state.phone, Qt::ImhDialableCharactersOnly);
    field("outlet_address", &m_state.address);
    field("tax_no", &m_state.taxNo);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); });
    l->addWidget(m_submit);
    l->addStretch(1);
}

QCoro::Task<void> ProfileScreen::submit()
{
    if (m_busy || !m_form->validate())
        co_return;
    QPointer<ProfileScreen> self(this);
    m_form->save();
    if (QWidget *f = focusWidget())
        f->clearFocus();
    m_busy = true;
    _ProfileScreenState sent = m_state;
    const bool stored = co_await sent.updateData();
    if (!self)
        co_return;
    m_busy = false;
    if (stored && m_scope.navigator())
        m_scope.navigator()->pop();
}
