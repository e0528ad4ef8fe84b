/*
 * Holds the customer form's texts and rules apart from its widgets. getData() fills the texts from
 * the arguments or, at checkout, from the first source that has a customer; the search and the
 * pickers change them later and announce it with changed(). A whole customer comes in through
 * fillFrom(), which keeps it in chosen and spreads it over the fields. On the way out
 * formCustomer() gathers the texts into a CustomerPojo, which complete() returns to checkout and
 * addCustomer() and editCust() send to the service.
 */
#include "customers/CustomerDialogState.h"

#include "catalog/DBCustFields.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/ContactRules.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/DBCustomer.h"
#include "orders/OrderValues.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// A North American number with its optional country code, area code and extension.
const QRegularExpression &custDialogPhonePattern()
{
    // Static, so the pattern is built only once. "+1 (212) 555-0123 ext. 45" matches, and so does
    // "555-0123", since everything before the exchange is optional. An area code or exchange such
    // as 911 is refused.
    static const QRegularExpression pattern(
        QStringLiteral(R"((^(?:(?:\+?1\s*(?:[.-]\s*)?)?(?:\(\s*([2-9]1[02-9]|[2-9][02-8]1|[2-9][02-8][02-9])\s*\))"
                       R"(|([2-9]1[02-9]|[2-9][02-8]1|[2-9][02-8][02-9]))\s*(?:[.-]\s*)?)?)"
                       R"(([2-9]1[02-9]|[2-9][02-9]1|[2-9][02-9]{2})\s*(?:[.-]\s*)?([0-9]{4}))"
                       R"((?:\s*(?:#|x\.?|ext\.?|extension)\s*(\d+))?$))"));
    return pattern;
}

} // namespace

CustomerDialogState::CustomerDialogState(Args args, Pickers pickers, QObject *parent)
    : QObject(parent)
    , m_args(std::move(args))
    , m_pickers(std::move(pickers))
{
    // Copied from the member, as the pickers parameter has been moved from by now. The custom
    // fields thus open the same pickers as the birth date, and their changed() goes out as this
    // object's own.
    custom.pickers = {m_pickers.date, m_pickers.time, m_pickers.dropFocus};
    custom.emptyDateStartsYesterday = isCheckout();
    connect(&custom, &CustomFieldForm::changed, this, &CustomerDialogState::changed);
    // The firm switches read the ids; they are in the settings already.
    outletHelper.loadIds();
}

void CustomerDialogState::getData()
{
    if (m_args.kind == Kind::Add) {
        // The text handed in goes to one field only: "98765" becomes the phone, "Anna" the name.
        if (!m_args.addText.isEmpty())
            (isPhoneText(m_args.addText) ? phone : name) = m_args.addText;
        fields = DBCustFields::getList();
        emit changed();
        return;
    }
    if (m_args.kind == Kind::Edit) {
        fields = DBCustFields::getList();
        // Without a given customer the form is filled from an empty one. fillFrom() sends
        // changed() itself, so the branch returns without another.
        fillFrom(m_args.custPojo.value_or(CustomerPojo {}));
        return;
    }
    suggestions = DBCustomer::searchList();
    fields = DBCustFields::getList();
    // The first source that has a customer wins: the table order, the card, the home customer,
    // then the delivery order. With none of them the customer fields aren't filled.
    if (m_args.tableOrder) {
        fillFromTableOrder(*m_args.tableOrder);
    } else if (m_args.cardCust) {
        fillFrom(*m_args.cardCust);
    } else if (const std::optional<CustomerPojo> home = homeCustomer()) {
        getInfo();
        fillFrom(*home);
    } else if (const std::optional<Order_DetailPojo> order = updatedDeliveryOrder()) {
        fillFromDeliveryOrder(*order);
    } else {
        getInfo();
    }
    emit changed();
}

void CustomerDialogState::fillFromTableOrder(const OfflineOrder &order)
{
    CustomerPojo c {QString(), QString()};
    // The phone, when the order has one, is what the search box offers to look up.
    if (JsonText::filled(order.cust_name)) {
        c.name = order.cust_name;
        searchText = *order.cust_name;
    }
    if (JsonText::filled(order.cust_phone)) {
        c.phone_no = order.cust_phone;
        searchText = *order.cust_phone;
    }
    fillFrom(c);
}

std::optional<CustomerPojo> CustomerDialogState::homeCustomer()
{
    return OrderValues::selCustomer;
}

std::optional<Order_DetailPojo> CustomerDialogState::updatedDeliveryOrder()
{
    return OrderValues::deliveryOrderDetail;
}

void CustomerDialogState::fillFromDeliveryOrder(const Order_DetailPojo &order)
{
    CustomerPojo c;
    c.name = order.cust_name;
    c.phone_no = order.cust_phone;
    c.email = order.cust_email;
    c.address = order.cust_address;
    c.tax_id = order.cust_tax_id;
    c.birth_date = order.cust_birth_date;
    fillFrom(c);
    // Set after fillFrom() has sent its changed(), so the one at the end of getData() is what
    // announces the search text.
    if (order.cust_phone)
        searchText = *order.cust_phone;
}

void CustomerDialogState::getInfo()
{
    lastCustNo = KeyConst::retriveString(SettingKey::LastCustomerNo);
    addPhone = KeyConst::retriveVal(SettingKey::AddCustomerPhone);
    emit changed();
}

bool CustomerDialogState::isPhoneText(const QString &text)
{
    // One digit anywhere makes the text a phone, so a partly typed number counts as well.
    static const QRegularExpression digit(QStringLiteral(R"(\d)"));
    return digit.match(text).hasMatch() || custDialogPhonePattern().match(text).hasMatch();
}

QCoro::Task<void> CustomerDialogState::search()
{
    if (searchText.isEmpty()) {
        if (isCheckout())
            ApiResponse::showMsg(tr_("empty_search"));
        co_return;
    }
    if (m_pickers.dropFocus)
        m_pickers.dropFocus();
    // The text goes into the form before the request, so it stays there when the service finds
    // nobody.
    if (isPhoneText(searchText))
        phone = searchText;
    else
        name = searchText;
    emit changed();
    co_await searchCust();
}

QCoro::Task<void> CustomerDialogState::searchCust()
{
    // The state can be destroyed during either wait, so self is tested after both. One match fills
    // the form at once, several go to the picker, and none, or a dismissed picker, leaves the form
    // as it is.
    QPointer<CustomerDialogState> self(this);
    const QList<CustomerPojo> found = co_await authenticationAPI::searchCustomer(searchText);
    if (!self)
        co_return;
    if (found.size() == 1) {
        fillFrom(found.first());
        co_return;
    }
    if (found.isEmpty() || !m_pickers.customer)
        co_return;
    const std::optional<CustomerPojo> picked = co_await m_pickers.customer(found);
    if (self && picked)
        fillFrom(*picked);
}

// chosen has to be set first: setCustData() sends changed(), and the dialog then asks
// offersAddressChange(), which reads chosen.
void CustomerDialogState::fillFrom(const CustomerPojo &customer)
{
    chosen = customer;
    setCustData(customer);
}

// A value the customer lacks becomes an empty text, so the previous customer's doesn't stay
// behind. The note isn't part of a customer and is kept.
void CustomerDialogState::setCustData(const CustomerPojo &customer)
{
    name = customer.name.value_or(QString());
    phone = customer.phone_no.value_or(QString());
    email = customer.email.value_or(QString());
    taxId = customer.tax_id.value_or(QString());

    birthDate.reset();
    // The order's customer is edited without a birth date.
    if (isCheckout()) {
        AppConst::printLogString(QStringLiteral("bday:") + customer.birth_date.value_or(QStringLiteral("null")));
        birthDate = birthDateOf(customer);
    }

    // The first saved address goes before the plain one, even when it is the only entry;
    // cardAddress() asks for two.
    if (customer.address_json && !customer.address_json->isEmpty())
        address = customer.address_json->first().addressText();
    else
        address = customer.address.value_or(QString());

    // One changed() for the whole fill, below.
    custom.fillQuietly(customer.customer_custom_fields.value_or(QList<FieldPojo>()));

    if (isCheckout())
        cacheCustomer(customer);
    emit changed();
}

// An absent or empty date, the word "null" and a text that doesn't fit DATE_FORMAT all count as no
// birth date.
std::optional<QDate> CustomerDialogState::birthDateOf(const CustomerPojo &customer)
{
    if (!JsonText::filled(customer.birth_date) || *customer.birth_date == QLatin1String("null"))
        return std::nullopt;
    const QDate d = QDate::fromString(*customer.birth_date, QString::fromLatin1(DATE_FORMAT));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// With a single saved address the plain field is used; from two on it is the first of the list.
QString CustomerDialogState::cardAddress(const CustomerPojo &customer)
{
    if (customer.address_json && customer.address_json->size() >= 2)
        return customer.address_json->first().addressText();
    return customer.address.value_or(QString());
}

// The calendar runs from 1 January 1800 to today and opens on the current birth date, or on today
// without one. The callback is taken by value, so the coroutine keeps its own copy while it waits.
QCoro::Task<std::optional<QDate>> CustomerDialogState::pickBirthDate(
    std::function<QCoro::Task<std::optional<QDate>>(QDate, QDate, QDate)> date, std::optional<QDate> current)
{
    const QDate today = Platform::clock().now().date();
    co_return co_await date(current.value_or(today), QDate(1800, 1, 1), today);
}

// The phone is the key: a customer already stored under it isn't updated. A failed insert is only
// logged, and the form goes on.
void CustomerDialogState::cacheCustomer(const CustomerPojo &customer)
{
    // A record without a phone has no key in the cache.
    if (!JsonText::filled(customer.phone_no) || DBCustomer::isExist(*customer.phone_no))
        return;
    if (DBCustomer::addCust(customer) < 0)
        AppConst::printLogString(QStringLiteral("customer not cached: ") + *customer.phone_no);
}

// With an index the date belongs to that custom field, without one to the customer's birth date.
// tmPicker matters only for the custom field.
QCoro::Task<void> CustomerDialogState::selectDate(std::optional<int> i, bool tmPicker)
{
    if (i) {
        co_await custom.selectDate(*i, tmPicker);
        co_return;
    }
    if (m_pickers.dropFocus)
        m_pickers.dropFocus();
    if (!m_pickers.date)
        co_return;
    QPointer<CustomerDialogState> self(this);
    const std::optional<QDate> picked = co_await pickBirthDate(m_pickers.date, birthDate);
    if (!self || !picked)
        co_return;
    birthDate = *picked;
    emit changed();
}

bool CustomerDialogState::offersAddressChange() const
{
    return chosen && chosen->address_json && !chosen->address_json->isEmpty();
}

QCoro::Task<void> CustomerDialogState::changeAddress()
{
    if (m_pickers.dropFocus)
        m_pickers.dropFocus();
    if (!offersAddressChange() || !m_pickers.address)
        co_return;
    // Only the text changes on a pick; chosen keeps its list, so another address can be picked
    // afterwards.
    QPointer<CustomerDialogState> self(this);
    const std::optional<QString> picked = co_await m_pickers.address(*chosen->address_json);
    if (!self || !picked)
        co_return;
    address = *picked;
    emit changed();
}

QString CustomerDialogState::birthDateText() const
{
    return birthDate ? birthDate->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void CustomerDialogState::chooseOption(int i, const QString &option)
{
    custom.chooseOption(i, option);
}

// Any one of these conditions is enough, and the add and edit forms need the name in every case.
bool CustomerDialogState::nameRequired() const
{
    return !isCheckout() || OrderValues::isDeliveryOrder || m_args.isPartial || m_args.isPackExist
        || outletHelper.checkdorven() || addPhone;
}

// Custom fields call for a phone too: a checkout that doesn't need the name still needs the phone
// once the outlet has a single custom field.
bool CustomerDialogState::phoneRequired() const
{
    return nameRequired() || !fields.isEmpty();
}

// The type is compared with the translated word, so the arguments must carry it in the language
// now in use.
bool CustomerDialogState::addressRequired() const
{
    return isCheckout() && OrderValues::isDeliveryOrder && m_args.deliveryType == tr_("delivery");
}

bool CustomerDialogState::noteRequired() const
{
    return isCheckout() && m_args.payType == QLatin1String("foc");
}

std::optional<QString> CustomerDialogState::nameError(const QString &text) const
{
    return nameRequired() && text.isEmpty() ? std::optional(tr_("empty_name")) : std::nullopt;
}

std::optional<QString> CustomerDialogState::phoneError(const QString &text) const
{
    if (phoneRequired() && text.isEmpty())
        return tr_("empty_phone");
    return ContactRules::phoneError(text, KeyConst::retriveString(SettingKey::CountryCode));
}

// The email is optional: an empty one passes, and only a filled one is checked for its form.
std::optional<QString> CustomerDialogState::emailError(const QString &text) const
{
    return !text.isEmpty() && !ContactRules::isEmail(text) ? std::optional(tr_("invalid_email")) : std::nullopt;
}

std::optional<QString> CustomerDialogState::addressError(const QString &text) const
{
    return addressRequired() && text.isEmpty() ? std::optional(tr_("empty_address")) : std::nullopt;
}

std::optional<QString> CustomerDialogState::noteError(const QString &text) const
{
    return noteRequired() && text.isEmpty() ? std::optional(tr_("empty_note")) : std::nullopt;
}

std::optional<QString> CustomerDialogState::customTextError(int i, const QString &text) const
{
    return custom.textError(i, text);
}

QStringList CustomerDialogState::completeFields()
{
    return custom.completeFields();
}

// What a kind doesn't ask for stays unset rather than empty: the tax number for add, the birth
// date for edit. Name, phone, email and address are set even when empty. Only the add form turns
// its address into a saved one, and the custom answers are set only when there are some.
CustomerPojo CustomerDialogState::formCustomer() const
{
    CustomerPojo c;
    c.name = name;
    c.phone_no = phone;
    c.email = email;
    c.address = address;
    if (m_args.kind != Kind::Add)
        c.tax_id = taxId;
    if (birthDate && m_args.kind != Kind::Edit)
        c.birth_date = birthDate->toString(QString::fromLatin1(DATE_FORMAT));
    if (m_args.kind == Kind::Add && !address.isEmpty()) {
        // A typed address has no place on the map yet.
        AddressPojo typed;
        typed.latitude = QStringLiteral("0.0");
        typed.longitude = QStringLiteral("0.0");
        typed.address_tag = QStringLiteral("Other");
        typed.address = address;
        typed.city = QString();
        c.address_json = QList<AddressPojo> {typed};
    }
    const QList<FieldPojo> answered = custom.answered();
    if (!answered.isEmpty())
        c.customer_custom_fields = answered;
    return c;
}

std::optional<QVariantMap> CustomerDialogState::complete()
{
    if (!custom.complete())
        return std::nullopt;
    return QVariantMap {
        {QStringLiteral("cust"), QVariant::fromValue(formCustomer())}, {QStringLiteral("comment"), comment}};
}

namespace {

// The shape is tested before the key is read, so a reply that isn't an object or has no "success"
// counts as refused.
bool custFormAccepted(const Json &reply)
{
    return reply.is_object() && reply.contains("success") && reply["success"] == 1;
}

} // namespace

// The service's own record is preferred. A reply with success 1 but without a readable record
// returns what was sent; with neither, nullopt keeps the dialog open. After the wait only locals
// are used, so the state may be gone by then; a member read there would need a guard.
QCoro::Task<std::optional<CustomerPojo>> CustomerDialogState::addCustomer()
{
    if (!custom.complete())
        co_return std::nullopt;
    const CustomerPojo sent = formCustomer();
    const Json reply = co_await authenticationAPI::addCustomer(sent);
    const bool stored = custFormAccepted(reply);
    if (stored)
        ApiResponse::showMsg(tr_("txt_add_success"));
    if (reply.is_object() && reply.contains("customer_details")) {
        QString why;
        if (std::optional<CustomerPojo> c = CustomerPojo::fromJson(reply["customer_details"], &why))
            co_return c;
        AppConst::printLogString(QStringLiteral("add_customer: ") + why);
    }
    // The service holds the customer now: saving again would add it a second time.
    if (stored)
        co_return sent;
    co_return std::nullopt;
}

// Changes the customer of the order orderId and, once accepted, returns the customer as sent, not
// one read from the reply. As in addCustomer(), no member is used after the wait.
QCoro::Task<std::optional<CustomerPojo>> CustomerDialogState::editCust()
{
    if (!custom.complete())
        co_return std::nullopt;
    const CustomerPojo sent = formCustomer();
    const Json reply = co_await orderAPI::updateOrderCustomer(m_args.orderId, sent, this);
    if (custFormAccepted(reply))
        co_return sent;
    co_return std::nullopt;
}
