/*
 * Registers a new brand: it gathers the form, asks the user to confirm the e-mail address, sends
 * the registration and shows a success dialog when told to. Type, dial code and, where place
 * search is available, city come from pickers that change m_state and then call showState.
 * Loading, place lookup and registration run on copies of the state, so they can finish after the
 * screen is gone; what they bring is copied back only if it still exists.
 */
#include "signup/SignUpScreen.h"

#include "core/AppLocalizations.h"
#include "core/InstallationSettings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "signup/FormPage.h"
#include "signup/PlaceSearchDialog.h"
#include "signup/SignUpSuccess.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SignUpScreen::SignUpScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_typeCtrl(new VelkoTextController(QString(), this))
    , m_cityCtrl(new VelkoTextController(QString(), this))
{
    using FormRules::requiredBy;
    QVBoxLayout *l = FormPage::build(this, m_scope, tr_("title_activity_sign_up"), m_form);

    auto *brand = FormPage::textField("txt_brand_name", &m_state.brandName, requiredBy("empty_brand_name"));
    auto *email
        = FormPage::textField("txt_brand_email_address", &m_state.email, FormRules::email, Qt::ImhEmailCharactersOnly);

    // The dial-code button sits inside the phone field as its icon; its text is set by showState,
    // and a click opens the country list.
    m_prefix = new QPushButton(this);
    m_prefix->setFlat(true);
    m_prefix->setCursor(Qt::PointingHandCursor);
    m_prefix->setFont(ColorHelper::font(18)); // the field's own type: the dial code reads as part of the number
    connect(m_prefix, &QPushButton::clicked, this, [this] { openCountryPicker(); });
    VelkoTextField::Options phoneOpt;
    phoneOpt.iconData = m_prefix;
    auto *phone = FormPage::phoneField("txt_phone_number", &m_state.phone, requiredBy("empty_phone"), phoneOpt);

    auto *type = new velkoDropDown(
        tr_("txt_type_of_business"), m_typeCtrl, [this] { openTypeDialog(); }, requiredBy("empty_business_type"));
    auto *person
        = FormPage::textField("txt_contact_person_name", &m_state.contactPersonName, requiredBy("empty_person_name"));
    auto *address = FormPage::textField("txt_address", &m_state.address, requiredBy("empty_address"));

    // Without a maps key the city is typed; the coordinates then go empty.
    VelkoTextField::Options cityOpt;
    // The controller lets showState put a picked city into the field, which textField would
    // otherwise only fill once, at creation.
    cityOpt.ctrl = m_cityCtrl;
    if (Platform::placeSearch().available()) {
        // With place search the field cannot be typed in; a click opens the search, so city and
        // coordinates come from the same place.
        cityOpt.isReadOnly = true;
        cityOpt.onClick = [this] { getplace(); };
    }
    m_cityField = FormPage::textField("txt_city", &m_state.city, requiredBy("empty_city"), Qt::ImhNone, cityOpt);
    VelkoTextField::Options outletOpt;
    outletOpt.inputFormatter = new DigitsOnlyValidator;
    auto *outlets = FormPage::textField("no_of_outlet", &m_state.approxOutlets, {}, Qt::ImhDigitsOnly, outletOpt);
    auto *cityRow = new QHBoxLayout;
    // Top-aligned, so a message under one field does not push the other's label out of line.
    cityRow->addWidget(m_cityField, 2, Qt::AlignTop);
    cityRow->addWidget(outlets, 1, Qt::AlignTop);

    auto *terms = new QLabel(this);
    terms->setTextFormat(Qt::RichText);
    terms->setFont(ColorHelper::font(14));
    // The label reads rich text, so the translations are escaped: an ampersand or angle bracket in
    // them would otherwise be taken as markup. The link target only makes linkActivated fire; the
    // handler ignores it and opens the configured terms address.
    terms->setText(u"<b>"_qs + tr_("txt_terms1").toHtmlEscaped() + u" </b><a href=\"terms\">"_qs
        + tr_("txt_terms2").toHtmlEscaped() + u"</a>"_qs);
    connect(terms, &QLabel::linkActivated, this,
        [] { Platform::urlOpener().open(QUrl(InstallationSettings::instance().termsUrl)); });

    m_submit = new VelkoButton(tr_("btn_sign_up").toUpper(), [this] { submit(); });

    for (QWidget *w : std::initializer_list<QWidget *> {brand, email, phone, type, person, address})
        l->addWidget(w);
    l->addLayout(cityRow);
    l->addWidget(terms);
    l->addWidget(m_submit);
    l->addStretch(1);
    // chainReturn leaves out a read-only city, so Enter in the address then goes straight to the
    // number of outlets.
    FormPage::chainReturn(this, {brand, email, phone, person, address, m_cityField, outlets}, [this] { submit(); });
    showState();

    QPointer<SignUpScreen> self(this);
    // The lambda takes the pointer as a parameter because the coroutine outlives the lambda object
    // and could not rely on its captures.
    [](QPointer<SignUpScreen> self) -> QCoro::Task<void> {
        co_await Platform::clock().delay(10);
        if (!self)
            co_return;
        SignUpScreenState loaded = self->m_state;
        co_await loaded.fetchTypes();
        if (!self)
            co_return;
        self->m_state.deviceDetails = loaded.deviceDetails;
        // An empty type list is not copied back, so the list and choice already in m_state stay.
        // The device details are taken either way.
        if (!loaded.types.isEmpty()) {
            self->m_state.types = loaded.types;
            self->m_state.chosenType = loaded.chosenType;
        }
        self->showState();
    }(self);
}

void SignUpScreen::showState()
{
    m_typeCtrl->setText(m_state.chosenType.type);
    m_cityCtrl->setText(m_state.city);
    const QString prefix = m_state.phonePrefix();
    // Without a prefix the arrow alone is shown, so the button still has something to click; a
    // prefix of +44 is shown followed by a space and the arrow.
    m_prefix->setText(prefix.isEmpty() ? QStringLiteral("\u25BE") : prefix + QStringLiteral(" \u25BE"));
}

QCoro::Task<void> SignUpScreen::openTypeDialog()
{
    QPointer<SignUpScreen> self(this);
    const std::optional<Type> picked = co_await FormPage::pickType(this, m_state.types);
    if (!self || !picked)
        co_return;
    m_state.chosenType = *picked;
    showState();
}

QCoro::Task<void> SignUpScreen::openCountryPicker()
{
    QPointer<SignUpScreen> self(this);
    // Rows are built in the order of this list, and the dialog returns the index in the full list
    // even when its filter has hidden rows, so at(*i) finds the right country.
    const QList<CountryCode> &all = CountryCodes::all();
    QStringList rows;
    for (const CountryCode &c : all)
        rows.append(c.name + QStringLiteral("  ") + c.dial);
    const std::optional<int> i = co_await PickListDialog::pick(this, tr_("txt_country"), rows, true);
    if (!self || !i)
        co_return;
    m_state.chooseCountry(all.at(*i));
    showState();
}

// Waits twice, for the dialog and for the place details, and checks self after each. A closed
// dialog or an empty id leaves the city as it was.
QCoro::Task<void> SignUpScreen::getplace()
{
    QPointer<SignUpScreen> self(this);
    const auto picked
        = co_await velkoAlert::openAlertDialog(this, new PlaceSearchDialog(m_state.placeQuery(QString()), this));
    if (!self)
        co_return;
    const std::optional<QString> placeId = velkoAlert::asText(picked);
    if (!placeId || placeId->isEmpty())
        co_return;
    SignUpScreenState filled = m_state;
    // The lookup fills the local copy, so it may finish without the screen; self is tested before
    // the result goes into m_state.
    if (!co_await filled.getplace(*placeId) || !self)
        co_return;
    // Only the place's values are copied, so a change made to another field during the lookup is
    // not undone.
    m_state.city = filled.city;
    m_state.country = filled.country;
    m_state.latitude = filled.latitude;
    m_state.longitude = filled.longitude;
    showState();
}

QCoro::Task<void> SignUpScreen::submit()
{
    if (m_busy || !m_form->submit(this))
        co_return;
    QPointer<SignUpScreen> self(this);
    // Set before the confirmation opens, so a second press cannot open another dialog or send the
    // brand twice.
    m_busy = true;
    const auto answer = co_await velkoAlert::openAlertDialog(
        this, new ConfirmationAlert(QString(), tr_("alert_msg_email_verify"), tr_("ok"), tr_("btn_update"), this));
    if (!self)
        co_return;
    // Only the answer yes goes on. Any other result, including none, frees the button so the user
    // can correct the form and submit again.
    if (velkoAlert::asText(answer) != QStringLiteral("yes")) {
        m_busy = false;
        co_return;
    }
    SignUpScreenState sent = m_state;
    const SignUpScreenState::Outcome out = co_await sent.registerBrand();
    if (!self)
        co_return;
    m_busy = false;
    // The dialog gets the e-mail from the sent copy, the one the registration used. It is awaited
    // before the pop below, so the screen closes only after the user has dismissed it.
    if (out.showSuccess) {
        co_await velkoAlert::openAlertDialog(this, new SignUpSuccess(sent.email, this));
        if (!self)
            co_return;
    }
    // Closing depends on its own flag, not on showSuccess, so an outcome can close the screen
    // without a success dialog, or show one and stay.
    if (out.close && m_scope.navigator())
        m_scope.navigator()->pop();
}
