#include "customers/AddCardMembershipState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDialogState.h"
#include "platform/CameraScanner.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"

#include <QPointer>
#include <QSignalBlocker>

AddCardMembershipState::AddCardMembershipState(Inputs inputs, Pickers pickers, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_pickers(std::move(pickers))
{
    custom.pickers = {m_pickers.date, m_pickers.time, m_pickers.dropFocus};
    connect(&custom, &CustomFieldForm::changed, this, &AddCardMembershipState::changed);
}

void AddCardMembershipState::getData()
{
    cardMembership = KeyConst::retriveString(SettingKey::CustomerCardMembership);
    walletName = KeyConst::retriveString(SettingKey::WalletName);
    {
        const QSignalBlocker quiet(custom);
        custom.load();
    }
    if (m_inputs.customer) {
        selected = *m_inputs.customer;
        setCustData(*m_inputs.customer);
        return;
    }
    emit changed();
}

QString AddCardMembershipState::title() const
{
    return cardMembership == QLatin1String("true") ? tr_("item_add_new_membership_card") : walletName;
}

void AddCardMembershipState::setPhone(const QString &text)
{
    phone = text;
    if (samePhone)
        cardNo = phone;
    emit changed();
}

void AddCardMembershipState::toggleSamePhone()
{
    samePhone = !samePhone;
    if (samePhone)
        cardNo = phone;
    emit changed();
}

QCoro::Task<void> AddCardMembershipState::searchCust()
{
    if (searchText.isEmpty())
        co_return;
    if (m_pickers.dropFocus)
        m_pickers.dropFocus();
    resetCtrl();
    if (CustomerDialogState::isPhoneText(searchText))
        setPhone(searchText);
    else
        name = searchText;
    emit changed();
    QPointer<AddCardMembershipState> self(this);
    const QString text = searchText;
    const QList<CustomerPojo> found = co_await authenticationAPI::searchCustomer(text);
    if (!self)
        co_return;
    std::optional<CustomerPojo> picked;
    if (found.size() == 1)
        picked = found.first();
    else if (found.size() > 1 && m_pickers.customer)
        picked = co_await m_pickers.customer(found);
    // Nobody: the typed phone or name stays for a new customer.
    if (!self || !picked)
        co_return;
    selected = *picked;
    setCustData(*picked);
}

void AddCardMembershipState::setCustData(const CustomerPojo &customer)
{
    name = customer.name.value_or(QString());
    email = customer.email.value_or(QString());
    birthDate = CustomerDialogState::birthDateOf(customer);
    address = CustomerDialogState::cardAddress(customer);
    custom.fillQuietly(customer.customer_custom_fields.value_or(QList<FieldPojo>()));
    setPhone(customer.phone_no.value_or(QString()));
}

QCoro::Task<void> AddCardMembershipState::selectDate()
{
    if (m_pickers.dropFocus)
        m_pickers.dropFocus();
    if (selected || !m_pickers.date)
        co_return;
    QPointer<AddCardMembershipState> self(this);
    const std::optional<QDate> picked = co_await CustomerDialogState::pickBirthDate(m_pickers.date, birthDate);
    if (!self || !picked)
        co_return;
    birthDate = *picked;
    emit changed();
}

QString AddCardMembershipState::birthDateText() const
{
    return birthDate ? birthDate->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QCoro::Task<void> AddCardMembershipState::scan()
{
    QPointer<AddCardMembershipState> self(this);
    const QString code = co_await Platform::cameraScanner().scan(tr_("cancel"));
    if (!self || code == CameraScanner::CANCELLED)
        co_return;
    cardNo = code;
    emit changed();
}

std::optional<QString> AddCardMembershipState::nameError(const QString &text) const
{
    return text.isEmpty() ? std::optional(tr_("empty_name")) : std::nullopt;
}

std::optional<QString> AddCardMembershipState::phoneError(const QString &text) const
{
    return text.isEmpty() ? std::optional(tr_("empty_phone")) : std::nullopt;
}

std::optional<QString> AddCardMembershipState::cardError(const QString &text) const
{
    return text.isEmpty() ? std::optional(tr_("empty_card_number")) : std::nullopt;
}

QCoro::Task<void> AddCardMembershipState::submit()
{
    if (selected)
        co_await addCard();
    else
        co_await addCust();
}

namespace {

bool addCardAccepted(const Json &reply)
{
    return reply.is_object() && reply.contains("success") && reply["success"] == 1;
}

} // namespace

QCoro::Task<void> AddCardMembershipState::addCust()
{
    if (!custom.complete())
        co_return;
    CustomerPojo c;
    c.name = name;
    c.phone_no = phone;
    c.email = email;
    c.address = address;
    if (birthDate)
        c.birth_date = birthDate->toString(QString::fromLatin1(CustomFieldForm::DATE_FORMAT));
    const QList<FieldPojo> answered = custom.answered();
    if (!answered.isEmpty())
        c.customer_custom_fields = answered;
    QPointer<AddCardMembershipState> self(this);
    const std::optional<QString> card = cardNo;
    const Json reply = co_await authenticationAPI::addCustomer(c, card);
    // A refusal leaves the form as it is: the request function said what it could.
    if (self && addCardAccepted(reply))
        added();
}

QCoro::Task<void> AddCardMembershipState::addCard()
{
    if (!selected)
        co_return;
    QPointer<AddCardMembershipState> self(this);
    const QString id = selected->id.value_or(QString());
    const QString card = cardNo;
    const Json reply = co_await authenticationAPI::addCustomerCard(id, card);
    if (self && addCardAccepted(reply))
        added();
}

void AddCardMembershipState::added()
{
    searchText.clear();
    ApiResponse::showMsg(tr_("new_membership_card_success_msg"));
    if (m_inputs.isReturn && m_pickers.close) {
        m_pickers.close(phone);
        return;
    }
    resetCtrl();
}

void AddCardMembershipState::resetCtrl()
{
    selected.reset();
    name.clear();
    phone.clear();
    email.clear();
    address.clear();
    cardNo.clear();
    birthDate.reset();
    {
        const QSignalBlocker quiet(custom);
        custom.clear();
    }
    emit changed();
}
