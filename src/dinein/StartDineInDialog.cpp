/*
 * Lays out the form that precedes a table order and turns its answers into a result map. The
 * constructor loads the state, then adds just the fields the state asks for; callbacks tie the
 * typed fields to the state's checks and to the members that keep their text. Return or Yes leads
 * to yesClick, which submits the form and closes with the state's map, while No closes with an
 * empty value. open wraps the exchange in one awaitable call and reduces everything but a map to
 * no answer.
 */
#include "dinein/StartDineInDialog.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "dinein/CashierSelection.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

StartDineInDialog::StartDineInDialog(const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(provider.dineinView(), provider.dineinUserSelection())
    , m_form(new VelkoForm)
{
    setObjectName(QStringLiteral("startDineInDialog"));
    AlertParts::fitWidth(this, context);
    // Must come before showCashier() below, which prints the preselected cashier.
    m_state.load();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new FitScrollArea;
    outer->addWidget(scroll);
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(12);
    QLabel *title = AlertParts::title(tr_("txt_are_sure"));
    title->setFont(ColorHelper::font(14, true));
    body->addWidget(title);
    body->addWidget(AlertParts::message(tr_("dialog_start_order_msg")));

    // The object name given here is what field() searches for, and Return in a field with a line
    // edit does the same as Yes.
    auto add = [&](const char *name, const QString &label, VelkoTextField::Options opt) {
        opt.maxLine = 1;
        auto *f = new VelkoTextField(label, opt);
        f->setObjectName(QLatin1String(name));
        if (QLineEdit *line = f->lineEdit())
            connect(line, &QLineEdit::returnPressed, this, &StartDineInDialog::yesClick);
        body->addWidget(f);
        return f;
    };
    if (m_state.showCustomer()) {
        VelkoTextField::Options name;
        name.hintTxt = tr_("txt_name");
        name.autofocus = true;
        name.validatorFun = [this](const QString &t) { return m_state.nameError(t); };
        name.savelVal = [this](const QString &t) { m_name = t; };
        add("name", tr_("txt_name"), name);
        VelkoTextField::Options phone;
        phone.hintTxt = tr_("txt_phone");
        phone.textInputType = Qt::ImhDialableCharactersOnly;
        phone.validatorFun = [this](const QString &t) { return m_state.phoneError(t); };
        phone.savelVal = [this](const QString &t) { m_phone = t; };
        add("phone", tr_("txt_phone"), phone);
    }
    VelkoTextField::Options guests;
    guests.hintTxt = tr_("no_of_member");
    guests.textInputType = Qt::ImhDigitsOnly;
    guests.inputFormatter = new DigitsOnlyValidator;
    // Exactly one field asks for focus: the name when the customer fields show, otherwise this
    // one.
    guests.autofocus = !m_state.showCustomer();
    guests.savelVal = [this](const QString &t) { m_guests = t; };
    add("guests", tr_("enter_no_of_member"), guests);
    if (m_state.showCashier()) {
        VelkoTextField::Options cashier;
        // Typing is off because the answer lives in m_state.selected; the text merely mirrors it,
        // so no save callback is set.
        cashier.isReadOnly = true;
        cashier.suffixIcon = VelkoIcons::ArrowDown;
        cashier.onClick = [this] { chooseCashier(); };
        m_cashier = add("cashier", tr_("selectcashier"), cashier);
        showCashier();
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(new VelkoGRAYButton(tr_("txt_no"), [this] { VelkoDialog::finish(this, QVariant()); }), 1);
    auto *yes = new VelkoButton(tr_("txt_yes"), [this] { yesClick(); });
    yes->setObjectName(QStringLiteral("yes"));
    buttons->addWidget(yes, 1);
    body->addLayout(buttons);
    scroll->setWidget(m_form);
}

VelkoTextField *StartDineInDialog::field(const char *name) const
{
    return findChild<VelkoTextField *>(QLatin1String(name));
}

void StartDineInDialog::showCashier()
{
    if (m_cashier)
        m_cashier->setText(m_state.selected ? m_state.selected->displayName() : QString());
}

void StartDineInDialog::yesClick()
{
    // A refused submit leaves the dialog open and sends no result.
    if (!m_form->submit(this))
        return;
    VelkoDialog::finish(this, m_state.result(m_name, m_phone, m_guests));
}

void StartDineInDialog::chooseCashier()
{
    // m_choosing keeps a second tap from stacking another picker. Without a preselected cashier
    // the picker stays shut too.
    if (m_choosing || !m_state.selected || m_state.cashiers.isEmpty())
        return;
    m_choosing = true;
    // The dialog comes in as a parameter, not a capture: parameters are copied into the coroutine
    // frame, while captures would die with this temporary lambda once the coroutine is suspended.
    [](QPointer<StartDineInDialog> self) -> QCoro::Task<> {
        const std::optional<Waiter> picked
            = co_await CashierSelection::open(self, self->m_state.cashiers, self->m_state.selected);
        if (!self)
            co_return;
        // Cleared before the check for a cancelled pick, so that the field can be tapped again
        // after a cancel.
        self->m_choosing = false;
        if (!picked)
            co_return;
        self->m_state.selected = picked;
        self->showCashier();
    }(this);
}

QCoro::Task<std::optional<QVariantMap>> StartDineInDialog::open(QWidget *context, const PlaceOrderProvider &provider)
{
    const std::optional<QVariant> answer
        = co_await velkoAlert::openAlertDialog(context, new StartDineInDialog(provider, context));
    if (!answer || answer->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return answer->toMap();
}
