/*
 * Collects a quote request, with the business type and country chosen from lists loaded after the
 * screen is built. Text fields save straight into m_state; the two drop-downs show what showState
 * copies from it. Each wait for a dialog or the service is followed by a check that the screen
 * still exists.
 */
#include "signup/QuoteScreen.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signup/FormPage.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <QVBoxLayout>

QuoteScreen::QuoteScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_typeCtrl(new VelkoTextController(QString(), this))
    , m_countryCtrl(new VelkoTextController(QString(), this))
{
    using FormRules::requiredBy;
    // Runs before the fields are made so they start with the outlet's values; it also sets restId,
    // which decides whether the type may be changed.
    m_state.getInfo();
    QVBoxLayout *l = FormPage::build(this, m_scope, tr_("getaquote"), m_form);
    auto *name = FormPage::textField("txt_brand_name", &m_state.name, requiredBy("empty_brand_name"));
    auto *email
        = FormPage::textField("txt_brand_email_address", &m_state.email, FormRules::email, Qt::ImhEmailCharactersOnly);
    auto *phone = FormPage::phoneField("txt_phone_number", &m_state.phone, requiredBy("empty_phone"));
    auto *type = new velkoDropDown(
        tr_("txt_type_of_business"), m_typeCtrl, [this] { openTypeDialog(); }, requiredBy("empty_business_type"));
    auto *address = FormPage::textField("txt_address", &m_state.address, requiredBy("empty_address"));
    auto *city = FormPage::textField("txt_city", &m_state.city, requiredBy("empty_city"));
    // The check ignores the shown text and asks the state, because the "choose one" entry also has
    // a name and would pass a test for empty text.
    auto *country = new velkoDropDown(
        tr_("txt_country"), m_countryCtrl, [this] { openCountryDialog(); },
        [this](const QString &) { return m_state.countryError(); });
    m_submit = new VelkoButton(tr_("btn_submit").toUpper(), [this] { submit(); });
    for (QWidget *w : std::initializer_list<QWidget *> {name, email, phone, type, address, city, country, m_submit})
        l->addWidget(w);
    l->addStretch(1);
    // The drop-downs have no place in this list, so Enter in the phone field goes on to the
    // address.
    FormPage::chainReturn(this, {name, email, phone, address, city}, [this] { submit(); });

    // The pointer is passed as a parameter, not captured: the coroutine keeps its parameters,
    // while the lambda and its captures are gone after this statement.
    [](QPointer<QuoteScreen> self) -> QCoro::Task<void> {
        co_await Platform::clock().delay(10);
        if (!self)
            co_return;
        // Loading fills a copy, so destroying the screen cannot pull the state from under it. Only
        // the lists and choices are copied back, which keeps any text saved in the meantime.
        QuoteScreenState loaded = self->m_state;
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
    const std::optional<Type> picked = co_await FormPage::pickType(this, m_state.types);
    if (!self || !picked)
        co_return;
    m_state.chosenType = *picked;
    showState();
}

QCoro::Task<void> QuoteScreen::openCountryDialog()
{
    QPointer<QuoteScreen> self(this);
    // The offered list is kept across the wait because the index refers to it, not to countries:
    // row 0 here is countries.at(1).
    const QList<QuoteScreenState::Country> offered = m_state.offeredCountries();
    QStringList names;
    for (const auto &c : offered)
        names.append(c.name);
    const std::optional<int> i = co_await PickListDialog::pick(this, tr_("select_country"), names);
    if (!self || !i)
        co_return;
    m_state.chosenCountry = offered.at(*i);
    showState();
}

QCoro::Task<void> QuoteScreen::submit()
{
    // m_busy is tested first, so a repeated press does not even run the form's submit while a
    // request is pending.
    if (m_busy || !m_form->submit(this))
        co_return;
    QPointer<QuoteScreen> self(this);
    m_busy = true;
    QuoteScreenState sent = m_state;
    const bool accepted = co_await sent.sendQuote();
    if (!self)
        co_return;
    m_busy = false;
    if (accepted && m_scope.navigator())
        m_scope.navigator()->pop();
}
