#include "signup/QuoteScreen.h"

#include "app/AppScope.h"
#include "app/Navigator.h"
#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signup/FormRules.h"
#include "signup/PickListDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

QuoteScreen::QuoteScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_typeCtrl(new VelkoTextController(QString(), this))
    , m_countryCtrl(new VelkoTextController(QString(), this))
{
    m_state.getInfo();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(velkoAppBar::velkoAP(tr_("getaquote"), this, nullptr, [this] {
        if (m_scope.navigator())
            m_scope.navigator()->pop();
    }));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    m_form = new VelkoForm;
    scroll->setWidget(m_form);
    auto *l = new QVBoxLayout(m_form);
    l->setContentsMargins(24, 16, 24, 16);
    l->setSpacing(12);

    auto field = [&](const char *label, QString *value, std::function<std::optional<QString>(const QString &)> check,
                     Qt::InputMethodHints hints = Qt::ImhNone) {
        VelkoTextField::Options o;
        o.val = *value;
        o.textInputType = hints;
        o.validatorFun = std::move(check);
        o.savelVal = [value](const QString &t) { *value = t; };
        auto *f = new VelkoTextField(tr_(label), o);
        l->addWidget(f);
        if (f->lineEdit())
            connect(f->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    };
    auto requiredBy = [](const char *key) { return [key](const QString &t) { return FormRules::required(t, key); }; };
    field("txt_brand_name", &m_state.name, requiredBy("empty_brand_name"));
    field("txt_brand_email_address", &m_state.email, FormRules::email, Qt::ImhEmailCharactersOnly);
    field("txt_phone_number", &m_state.phone, requiredBy("empty_phone"), Qt::ImhDialableCharactersOnly);
    l->addWidget(new velkoDropDown(
        tr_("txt_type_of_business"), m_typeCtrl, [this] { openTypeDialog(); }, requiredBy("empty_business_type")));
    field("txt_address", &m_state.address, requiredBy("empty_address"));
    field("txt_city", &m_state.city, requiredBy("empty_city"));
    l->addWidget(new velkoDropDown(
        tr_("txt_country"), m_countryCtrl, [this] { openCountryDialog(); },
        [this](const QString &) { return m_state.countryError(); }));
    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] { submit(); });
    l->addWidget(m_submit);
    l->addStretch(1);

    [](QPointer<QuoteScreen> self) -> QCoro::Task<void> {
        co_await Platform::clock().delay(10);
        if (!self)
            co_return;
        _QuoteScreenState loaded = self->m_state;
        co_await loaded.fetchTypes();
        if (!self)
            co_return;
        self->m_state.types = loaded.types;
        self->m_state.chosenType = loaded.chosenType;
        self->m_state.countries = loaded.countries;
        self->m_state.chosenCountry = loaded.chosenCountry;
        self->showState();
    }(QPointer<QuoteScreen>(this));
}

void QuoteScreen::showState()
{
    m_typeCtrl->setText(m_state.chosenType.type);
    m_countryCtrl->setText(m_state.chosenCountry.name);
}

QCoro::Task<void> QuoteScreen::openTypeDialog()
{
    if (!m_state.canChooseType())
        co_return;
    QPointer<QuoteScreen> self(this);
    QStringList names;
    for (const Type &t : std::as_const(m_state.types))
        names.append(t.type);
    const auto picked
        = co_await velkoAlert::openAlertDialog(this, new PickListDialog(tr_("select_type_of_business"), names, this));
    if (!self || !picked)
        co_return;
    const int i = picked->toInt();
    if (i >= 0 && i < m_state.types.size())
        m_state.chosenType = m_state.types.at(i);
    showState();
}

QCoro::Task<void> QuoteScreen::openCountryDialog()
{
    QPointer<QuoteScreen> self(this);
    const QList<_QuoteScreenState::Country> offered = m_state.offeredCountries();
    QStringList names;
    for (const auto &c : offered)
        names.append(c.name);
    const auto picked
        = co_await velkoAlert::openAlertDialog(this, new PickListDialog(tr_("select_country"), names, this));
    if (!self || !picked)
        co_return;
    const int i = picked->toInt();
    if (i >= 0 && i < offered.size())
        m_state.chosenCountry = offered.at(i);
    showState();
}

QCoro::Task<void> QuoteScreen::submit()
{
    if (m_busy || !m_form->validate())
        co_return;
    QPointer<QuoteScreen> self(this);
    if (QWidget *f = focusWidget())
        f->clearFocus();
    m_form->save();
    m_busy = true;
    _QuoteScreenState sent = m_state;
    const bool accepted = co_await sent.sendQuote();
    if (!self)
        co_return;
    m_busy = false;
    if (accepted && m_scope.navigator())
        m_scope.navigator()->pop();
}
