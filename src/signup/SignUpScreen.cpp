#include "signup/SignUpScreen.h"

#include "app/AppScope.h"
#include "app/Navigator.h"
#include "core/AppLocalizations.h"
#include "core/InstallationSettings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "signup/FormRules.h"
#include "signup/PickListDialog.h"
#include "signup/PlaceSearchDialog.h"
#include "signup/SignUpSuccess.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Saver = std::function<void(const QString &)>;

VelkoTextField *textField(const char *label, Saver save, std::function<std::optional<QString>(const QString &)> check,
    Qt::InputMethodHints hints = Qt::ImhNone)
{
    VelkoTextField::Options o;
    o.savelVal = std::move(save);
    o.validatorFun = std::move(check);
    o.textInputType = hints;
    return new VelkoTextField(tr_(label), o);
}

auto requiredBy(const char *key)
{
    return [key](const QString &t) { return FormRules::required(t, key); };
}

} // namespace

SignUpScreen::SignUpScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_typeCtrl(new VelkoTextController(QString(), this))
    , m_cityCtrl(new VelkoTextController(QString(), this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(velkoAppBar::velkoAP(tr_("title_activity_sign_up"), this, nullptr, [this] {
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

    auto *brand = textField(
        "txt_brand_name", [this](const QString &t) { m_state.brandName = t; }, requiredBy("empty_brand_name"));
    auto *email = textField(
        "txt_brand_email_address", [this](const QString &t) { m_state.email = t; }, FormRules::email,
        Qt::ImhEmailCharactersOnly);

    m_prefix = new QPushButton(this);
    m_prefix->setFlat(true);
    m_prefix->setCursor(Qt::PointingHandCursor);
    connect(m_prefix, &QPushButton::clicked, this, [this] { openCountryPicker(); });
    VelkoTextField::Options phoneOpt;
    phoneOpt.iconData = m_prefix;
    phoneOpt.textInputType = Qt::ImhDialableCharactersOnly;
    phoneOpt.savelVal = [this](const QString &t) { m_state.phone = t; };
    phoneOpt.validatorFun = requiredBy("empty_phone");
    auto *phone = new VelkoTextField(tr_("txt_phone_number"), phoneOpt);

    auto *type = new velkoDropDown(
        tr_("txt_type_of_business"), m_typeCtrl, [this] { openTypeDialog(); }, requiredBy("empty_business_type"));
    auto *person = textField(
        "txt_contact_person_name", [this](const QString &t) { m_state.contactPersonName = t; },
        requiredBy("empty_person_name"));
    auto *address = textField(
        "txt_address", [this](const QString &t) { m_state.address = t; }, requiredBy("empty_address"));

    // Without a maps key the city is typed; the coordinates then go empty.
    VelkoTextField::Options cityOpt;
    cityOpt.ctrl = m_cityCtrl;
    cityOpt.validatorFun = requiredBy("empty_city");
    cityOpt.savelVal = [this](const QString &t) { m_state.city = t; };
    if (Platform::placeSearch().available()) {
        cityOpt.isReadOnly = true;
        cityOpt.onClick = [this] { getplace(); };
    }
    m_cityField = new VelkoTextField(tr_("txt_city"), cityOpt);
    VelkoTextField::Options outletOpt;
    outletOpt.val = m_state.approxOutlets;
    outletOpt.textInputType = Qt::ImhDigitsOnly;
    outletOpt.inputFormatter = new DigitsOnlyValidator;
    outletOpt.savelVal = [this](const QString &t) { m_state.approxOutlets = t; };
    auto *outlets = new VelkoTextField(tr_("no_of_outlet"), outletOpt);
    auto *cityRow = new QHBoxLayout;
    cityRow->addWidget(m_cityField, 2);
    cityRow->addWidget(outlets, 1);

    auto *terms = new QLabel(this);
    terms->setTextFormat(Qt::RichText);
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
    for (VelkoTextField *f :
        std::initializer_list<VelkoTextField *> {brand, email, phone, person, address, m_cityField, outlets})
        if (f->lineEdit())
            connect(f->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    showState();

    QPointer<SignUpScreen> self(this);
    [](QPointer<SignUpScreen> self) -> QCoro::Task<void> {
        co_await Platform::clock().delay(10);
        if (!self)
            co_return;
        _SignUpScreenState loaded = self->m_state;
        co_await loaded.fetchTypes();
        if (!self)
            co_return;
        self->m_state.deviceDetails = loaded.deviceDetails;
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
    m_prefix->setText(prefix.isEmpty() ? QStringLiteral("\u25BE") : prefix + QStringLiteral(" \u25BE"));
}

QCoro::Task<void> SignUpScreen::openTypeDialog()
{
    QPointer<SignUpScreen> self(this);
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

QCoro::Task<void> SignUpScreen::openCountryPicker()
{
    QPointer<SignUpScreen> self(this);
    const QList<CountryCode> &all = CountryCodes::all();
    QStringList rows;
    for (const CountryCode &c : all)
        rows.append(c.name + QStringLiteral("  ") + c.dial);
    const auto picked
        = co_await velkoAlert::openAlertDialog(this, new PickListDialog(tr_("txt_country"), rows, this, true));
    if (!self || !picked)
        co_return;
    const int i = picked->toInt();
    if (i >= 0 && i < all.size())
        m_state.chooseCountry(all.at(i));
    showState();
}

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
    _SignUpScreenState filled = m_state;
    if (!co_await filled.getplace(*placeId) || !self)
        co_return;
    m_state.city = filled.city;
    m_state.country = filled.country;
    m_state.latitude = filled.latitude;
    m_state.longitude = filled.longitude;
    showState();
}

QCoro::Task<void> SignUpScreen::submit()
{
    if (m_busy || !m_form->validate())
        co_return;
    QPointer<SignUpScreen> self(this);
    m_busy = true;
    if (QWidget *f = focusWidget())
        f->clearFocus();
    m_form->save();
    const auto answer = co_await velkoAlert::openAlertDialog(
        this, new ConfirmationAlert(QString(), tr_("alert_msg_email_verify"), tr_("ok"), tr_("btn_update"), this));
    if (!self)
        co_return;
    if (velkoAlert::asText(answer) != QStringLiteral("yes")) {
        m_busy = false;
        co_return;
    }
    _SignUpScreenState sent = m_state;
    const _SignUpScreenState::Outcome out = co_await sent.registerBrand();
    if (!self)
        co_return;
    m_busy = false;
    if (out.showSuccess) {
        co_await velkoAlert::openAlertDialog(this, new SignUpSuccess(sent.email, this));
        if (!self)
            co_return;
    }
    if (out.close && m_scope.navigator())
        m_scope.navigator()->pop();
}
