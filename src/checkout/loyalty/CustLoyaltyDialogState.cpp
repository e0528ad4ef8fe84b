/*
 * Finds the customer of a bill, fills in the details and works out how much of the bill the
 * loyalty points cover. A customer comes from prefill() or from a search, and setCustData() turns
 * it into field texts, redeemPoints and amountLeft. pay(), redeem() and continueWith() then build
 * the closing value from `chosen`, and give none while it is empty. Code that goes on after
 * waiting for the service or a picker first checks a QPointer, since the state may be destroyed
 * meanwhile.
 */
#include "checkout/loyalty/CustLoyaltyDialogState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDialogState.h"
#include "customers/DBCustomer.h"
#include "orders/OrderValues.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"

#include <QPointer>
#include <QSignalBlocker>
#include <cmath>

CustLoyaltyDialogState::CustLoyaltyDialogState(Inputs inputs, Pickers pickers, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_pickers(std::move(pickers))
{
    // Taken from m_pickers, as the `pickers` parameter has already been moved from.
    custom.pickers = {m_pickers.date, m_pickers.time, m_pickers.dropFocus};
    connect(&custom, &CustomFieldForm::changed, this, &CustLoyaltyDialogState::changed);
}

void CustLoyaltyDialogState::initState()
{
    // Both reads come before prefill(): the fill it schedules needs the custom fields loaded and
    // pointsRate known.
    getData();
    getInfo();
    prefill();
}

// The first source present wins: table order, membership card, selected customer, then delivery
// order. Only the selected customer is filled in directly; the others need a phone to search by,
// so a delivery order without one sets `chosen` and schedules nothing.
void CustLoyaltyDialogState::prefill()
{
    amountLeft = m_inputs.amount;
    bool fill = false;
    if (m_inputs.tableOrder) {
        // The table order decides alone, even without a phone.
        if (JsonText::filled(m_inputs.tableOrder->cust_phone))
            searchText = *m_inputs.tableOrder->cust_phone;
    } else if (m_inputs.cardCust) {
        searchText = m_inputs.cardCust->phone_no.value_or(QString());
    } else if (OrderValues::selCustomer) {
        chosen = *OrderValues::selCustomer;
        searchText = chosen->phone_no.value_or(QString());
        fill = true;
    } else if (const std::optional<Order_DetailPojo> &order = OrderValues::deliveryOrderDetail) {
        CustomerPojo c;
        c.name = order->cust_name;
        c.phone_no = order->cust_phone;
        c.email = order->cust_email;
        c.address = order->cust_address;
        c.tax_id = order->cust_tax_id;
        c.birth_date = order->cust_birth_date;
        chosen = c;
        searchText = c.phone_no.value_or(QString());
    }
    emit changed();
    if (fill || !searchText.isEmpty())
        prefillLater(fill);
}

void CustLoyaltyDialogState::getData()
{
    suggestions = DBCustomer::searchList();
    // Holds back the form's own changed() during loading, which the constructor forwards to the
    // screen; prefill() emits once when all is ready.
    const QSignalBlocker quiet(custom);
    custom.load();
}

void CustLoyaltyDialogState::getInfo()
{
    if (!m_inputs.cardCust)
        lastCustNo = KeyConst::retriveString(SettingKey::LastCustomerNo);
    pointsRate = KeyConst::retriveString(SettingKey::AmountPoint);
    detailsRequired = KeyConst::retriveVal(SettingKey::AddCustomerPhone);
}

QCoro::Task<void> CustLoyaltyDialogState::prefillLater(bool fill)
{
    QPointer<CustLoyaltyDialogState> self(this);
    co_await Platform::clock().delay(PREFILL_DELAY_MS);
    if (!self)
        co_return;
    // Fills in the known customer before the search, so the details are there even if the service
    // finds nobody. A search result then replaces them.
    if (fill && chosen)
        setCustData(*chosen);
    if (!searchText.isEmpty())
        co_await runSearch();
}

void CustLoyaltyDialogState::dropFocus()
{
    if (m_pickers.dropFocus)
        m_pickers.dropFocus();
}

QCoro::Task<void> CustLoyaltyDialogState::searchCust()
{
    if (searchText.isEmpty()) {
        ApiResponse::showMsg(tr_("empty_search"));
        co_return;
    }
    dropFocus();
    // With `chosen` empty, pay(), redeem() and continueWith() give nothing until a new customer is
    // found, so the previous one can't be closed with by mistake.
    chosen.reset();
    redeemPoints = QStringLiteral("0");
    amountLeft = m_inputs.amount;
    // The typed text also goes into the field it fits, and stays there if the customer found lacks
    // that detail.
    if (CustomerDialogState::isPhoneText(searchText))
        phone = searchText;
    else
        name = searchText;
    emit changed();
    co_await runSearch();
}

// One match is taken as it is, several go to the customer picker, and none leads to the offer to
// add. Dismissing any of these leaves the state untouched.
QCoro::Task<void> CustLoyaltyDialogState::runSearch()
{
    QPointer<CustLoyaltyDialogState> self(this);
    // A copy, because searchText can be edited during the wait and addCustomer must get the text
    // that was searched.
    const QString text = searchText;
    const QList<CustomerPojo> found = co_await authenticationAPI::searchCustomer(text);
    if (!self)
        co_return;
    std::optional<CustomerPojo> picked;
    if (found.size() == 1) {
        picked = found.first();
    } else if (found.size() > 1) {
        if (m_pickers.customer)
            picked = co_await m_pickers.customer(found);
    } else if (m_pickers.askAdd) {
        // Nobody found, or the search failed (its message is shown already): offer to add.
        const std::optional<bool> add = co_await m_pickers.askAdd();
        // `self` is tested first because m_pickers belongs to the state, which may be gone once
        // the question is answered.
        if (self && add == true && m_pickers.addCustomer)
            picked = co_await m_pickers.addCustomer(text);
    }
    if (!self || !picked)
        co_return;
    // Set before setCustData(), whose changed() makes the screen read `chosen` for the points and
    // the buttons.
    chosen = *picked;
    setCustData(*picked);
}

double CustLoyaltyDialogState::number(const QString &text)
{
    const std::optional<double> n = PrintFormat::parseNumber(text);
    // Infinity and NaN also count as 0, so they can't spread into the balance or the amounts.
    return n && std::isfinite(*n) ? *n : 0;
}

void CustLoyaltyDialogState::setCustData(const CustomerPojo &customer)
{
    // A missing name or phone keeps the text already in the field, while the tax number is cleared
    // when the customer has none.
    if (customer.name)
        name = *customer.name;
    if (customer.phone_no)
        phone = *customer.phone_no;
    taxId = customer.tax_id.value_or(QString());
    // Nothing of a customer filled before stays with this one.
    birthDate = CustomerDialogState::birthDateOf(customer);
    address = CustomerDialogState::cardAddress(customer);
    custom.fillQuietly(customer.customer_custom_fields.value_or(QList<FieldPojo>()));

    const double points = number(customer.points.value_or(QString()));
    const double rate = number(pointsRate);
    const double amount = number(m_inputs.amount);
    // Example with a bill of 100 and a rate of 2, so 200 points pay it all: 250 points redeem 200
    // and leave 0; 150 points redeem 150 and leave 100 - 150 / 2 = 25. The rate test also prevents
    // a division by zero.
    if (points > 0 && rate != 0) {
        const double whole = amount * rate; // the points that pay the whole bill
        if (points >= whole) {
            redeemPoints = JsonText::number(whole);
            amountLeft = QStringLiteral("0");
        } else {
            redeemPoints = customer.points.value_or(QString());
            amountLeft = JsonText::number(amount - points / rate);
        }
    } else {
        // Exactly "0" is what showRedeem() compares with, so redeeming is not offered.
        redeemPoints = QStringLiteral("0");
        amountLeft = QStringLiteral("0");
    }
    CustomerDialogState::cacheCustomer(customer);
    emit changed();
}

// With an index the custom field at that position gets the date or time; without one it is the
// birth date, and tmPicker is ignored.
QCoro::Task<void> CustLoyaltyDialogState::selectDate(std::optional<int> i, bool tmPicker)
{
    if (i) {
        co_await custom.selectDate(*i, tmPicker);
        co_return;
    }
    dropFocus();
    if (!m_pickers.date)
        co_return;
    QPointer<CustLoyaltyDialogState> self(this);
    const std::optional<QDate> picked = co_await CustomerDialogState::pickBirthDate(m_pickers.date, birthDate);
    if (!self || !picked)
        co_return;
    birthDate = *picked;
    emit changed();
}

// changeAddress() relies on this test before it dereferences `chosen` and its address_json.
bool CustLoyaltyDialogState::offersAddressChange() const
{
    return chosen && chosen->address_json && !chosen->address_json->isEmpty();
}

QCoro::Task<void> CustLoyaltyDialogState::changeAddress()
{
    dropFocus();
    if (!offersAddressChange() || !m_pickers.address)
        co_return;
    QPointer<CustLoyaltyDialogState> self(this);
    const std::optional<QString> picked = co_await m_pickers.address(*chosen->address_json);
    if (!self || !picked)
        co_return;
    // Changes only the field text; `chosen` keeps its own address, and pay() writes the text into
    // its copy.
    address = *picked;
    emit changed();
}

QString CustLoyaltyDialogState::birthDateText() const
{
    return birthDate ? birthDate->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool CustLoyaltyDialogState::showPoints() const
{
    const QString points = pointsText();
    return chosen && !points.isEmpty() && points != QLatin1String("null") && points != QLatin1String("0");
}

bool CustLoyaltyDialogState::showRedeem() const
{
    return chosen && !m_inputs.isContinue && redeemPoints != QLatin1String("0");
}

bool CustLoyaltyDialogState::showSkip() const
{
    return !OrderValues::isDeliveryOrder && !m_inputs.isPackExist && !m_inputs.cardCust && !detailsRequired;
}

std::optional<QString> CustLoyaltyDialogState::nameError(const QString &text) const
{
    const bool required = m_inputs.isPartial || m_inputs.isPackExist || detailsRequired;
    return required && text.isEmpty() ? std::optional(tr_("empty_name")) : std::nullopt;
}

std::optional<QString> CustLoyaltyDialogState::phoneError(const QString &text) const
{
    const bool required = m_inputs.isPartial || m_inputs.isPackExist || detailsRequired;
    return required && text.isEmpty() ? std::optional(tr_("empty_phone")) : std::nullopt;
}

std::optional<QString> CustLoyaltyDialogState::addressError(const QString &text) const
{
    // orderType holds a translated label, so it is compared with the translation of the same key,
    // not with a fixed word.
    const bool required = OrderValues::isDeliveryOrder && m_inputs.orderType == tr_("delivery");
    return required && text.isEmpty() ? std::optional(tr_("empty_address")) : std::nullopt;
}

// Shared by pay() and redeem(), so both close with the same keys. The amounts arrive already
// formatted, and pointsRate goes in as the text read from the settings.
QVariantMap CustLoyaltyDialogState::closeMap(const CustomerPojo &cust, const QString &redeemed,
    const QString &redeemAmount, const QString &payAmt, double balance) const
{
    const QVariantMap json {{QStringLiteral("redeem_points"), redeemed},
        {QStringLiteral("redeem_amount"), redeemAmount}, {QStringLiteral("points_per_one_currency"), pointsRate}};
    return QVariantMap {{QStringLiteral("json"), json}, {QStringLiteral("payamt"), payAmt},
        {QStringLiteral("cust"), QVariant::fromValue(cust)},
        // Rounded half away from zero, as a whole number.
        {QStringLiteral("balLoyalty"), qlonglong(std::llround(balance))}};
}

// The common gate of the three closing methods. It works on a copy, so a dialog that stays open
// still has `chosen` as it was found.
std::optional<CustomerPojo> CustLoyaltyDialogState::answeredCustomer()
{
    dropFocus();
    if (!chosen || !custom.complete())
        return std::nullopt;
    CustomerPojo c = *chosen;
    const QList<FieldPojo> answered = custom.answered();
    // Without answers the customer's own custom fields stay, rather than being replaced by an
    // empty list.
    if (!answered.isEmpty())
        c.customer_custom_fields = answered;
    return c;
}

std::optional<QVariant> CustLoyaltyDialogState::pay()
{
    std::optional<CustomerPojo> answered = answeredCustomer();
    if (!answered)
        return std::nullopt;
    CustomerPojo &c = *answered;
    c.tax_id = taxId;
    c.address = address;
    // Written in the form's DATE_FORMAT, not as birthDateText() shows it. With no date set, the
    // customer's own birth_date stays.
    if (birthDate)
        c.birth_date = birthDate->toString(QString::fromLatin1(CustomFieldForm::DATE_FORMAT));
    // The balance is the old points plus the bill: 150 points and a bill of 100 give 250.
    const double points = number(chosen->points.value_or(QString()));
    return closeMap(c, QStringLiteral("0"), PrintFormat::setFormat(QStringLiteral("0")),
        PrintFormat::setFormat(m_inputs.amount), points + number(m_inputs.amount));
}

std::optional<QVariant> CustLoyaltyDialogState::redeem()
{
    const std::optional<CustomerPojo> c = answeredCustomer();
    if (!c)
        return std::nullopt;
    // Continuing the example of 150 points, a rate of 2 and a bill of 100: 150 points are worth
    // 75, 25 is left to pay, and the balance is 150 - 150 + 100 = 100.
    const double points = number(chosen->points.value_or(QString()));
    const double redeemed = number(redeemPoints);
    const double rate = number(pointsRate);
    const QString redeemAmount = PrintFormat::setFormat(JsonText::number(rate != 0 ? redeemed / rate : 0));
    return closeMap(
        *c, redeemPoints, redeemAmount, PrintFormat::setFormat(amountLeft), points - redeemed + number(m_inputs.amount));
}

std::optional<QVariant> CustLoyaltyDialogState::continueWith()
{
    const std::optional<CustomerPojo> c = answeredCustomer();
    if (!c)
        return std::nullopt;
    // The bare customer instead of a map, as no points or amounts are settled here.
    return QVariant::fromValue(*c);
}
