/*
 * Holds the rows of a split payment and decides what they may add up to. Amounts stay in the rows
 * as text; for each sum or comparison toUnits() turns them into integers, and plainText() turns a
 * result back. setAmount() limits a row to what the others leave, while charge() checks the whole
 * and builds the list to return. start() has to run first, as it supplies the payment types and
 * the first rows.
 */
#include "checkout/SplitDialogState.h"

#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps a sum of many rows inside qint64; no bill comes near it.
constexpr qint64 kSplitMaxUnits = 1'000'000'000'000'000LL;
// Whole units must fit qint64 with room for the sums.
constexpr int kSplitMaxPlaces = 9;

// Text that is no whole number, or a negative one, gives 2; "12" is cut to 9.
int splitPlaces()
{
    bool ok = false;
    const int places = PrintFormat::decimalPlaces().trimmed().toInt(&ok);
    if (!ok || places < 0)
        return 2;
    return qMin(places, kSplitMaxPlaces);
}

// Integer steps keep the factor exact: 2 places give 100, and the limit of 9 gives 1,000,000,000.
qint64 splitPow10(int places)
{
    qint64 p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return p;
}

} // namespace

SplitDialogState::SplitDialogState(QString total)
    : m_total(std::move(total))
    , m_places(splitPlaces())
{
    // unitsOf() counts with m_places, which is set by then. A negative or unreadable total becomes
    // 0.
    m_totalUnits = qMax<qint64>(0, unitsOf(m_total));
}

bool SplitDialogState::start()
{
    return start(DBPaymentType::getPaymenttype(), KeyConst::retriveVal(SettingKey::AddCustomerPhone));
}

bool SplitDialogState::start(QList<PaymentMode> types, bool addCustPhone)
{
    m_types = std::move(types);
    m_addCustPhone = addCustPhone;
    // Cleared before the check, so a false return leaves no rows from an earlier start.
    m_rows.clear();
    if (m_types.isEmpty())
        return false;
    m_rows = {freshRow(), freshRow()};
    return true;
}

// Preselects the first payment type; the amount starts blank and counts as 0.
SplitPojo SplitDialogState::freshRow() const
{
    SplitPojo row;
    row.custName = QStringLiteral("");
    row.custPhone = QStringLiteral("");
    row.splitAmount = QStringLiteral("");
    if (!m_types.isEmpty()) {
        row.paymentModeId = m_types.first().id;
        row.paymentModeName = m_types.first().type;
    }
    return row;
}

void SplitDialogState::plus()
{
    m_rows.append(freshRow());
}

void SplitDialogState::minus()
{
    if (m_rows.size() > 1)
        m_rows.removeLast();
}

void SplitDialogState::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.removeAt(row);
    // The saved caret belongs to a row that moved or is gone.
    if (m_lastEdited == row) {
        m_lastEdited = -1;
        m_caret = -1;
    } else if (m_lastEdited > row) {
        // With row 0 removed, row 2 becomes row 1, and the caret moves with it.
        --m_lastEdited;
    }
}

void SplitDialogState::setType(int row, const PaymentMode &type)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].paymentModeId = type.id;
    m_rows[row].paymentModeName = type.type;
}

void SplitDialogState::setName(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].custName = text;
}

void SplitDialogState::setPhone(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].custPhone = text;
}

bool SplitDialogState::setAmount(int row, const QString &text, int caret)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    // Stored before parsing, so an unfinished text survives a redraw.
    m_rows[row].splitAmount = text;
    m_lastEdited = row;
    const std::optional<qint64> typed = toUnits(text, m_places);
    if (!typed)
        return false;
    // With a total of 100 and 60 in the other row, 10000 - 6000 leaves 4000 units. A typed 55 is
    // 5500 units, so the row becomes "40.0" with the caret at 4. Never below 0, even if the other
    // rows exceed the total.
    const qint64 most = qMax<qint64>(0, m_totalUnits - sumExcept(row));
    if (*typed > most) {
        const QString clamped = plainText(most);
        m_rows[row].splitAmount = clamped;
        m_caret = int(clamped.size());
    } else {
        m_caret = caret;
    }
    return true;
}

// A row of -1 matches no index and so sums all rows. Blank or unreadable amounts add 0.
qint64 SplitDialogState::sumExcept(int row) const
{
    qint64 sum = 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (i != row)
            sum += unitsOf(m_rows.at(i).splitAmount.value_or(QString()));
    return sum;
}

// With 2 places, 5000 units give "50.0". The unit limit lies below 2^53, so the conversion to
// double is exact.
QString SplitDialogState::plainText(qint64 units) const
{
    return JsonText::number(double(units) / double(splitPow10(m_places)));
}

QString SplitDialogState::moneyText(qint64 units) const
{
    return PrintFormat::setFormat(plainText(units));
}

QString SplitDialogState::totalText() const
{
    return PrintFormat::setFormat(m_total);
}

QString SplitDialogState::remainingText() const
{
    const qint64 left = m_totalUnits - sumExcept(-1);
    return moneyText(m_rows.isEmpty() || left < 0 ? 0 : left);
}

// Checks customer details first, then a remainder, then an excess, and reports the first that
// fails. Changes nothing in the rows.
SplitDialogState::ChargeResult SplitDialogState::charge() const
{
    if (m_addCustPhone) {
        // One row must hold both name and phone; a name in one row and a phone in another do not
        // count.
        const bool named = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const SplitPojo &r) {
            return !r.custName.value_or(QString()).isEmpty() && !r.custPhone.value_or(QString()).isEmpty();
        });
        if (!named)
            return {tr_("empty_cust_detail"), std::nullopt};
    }
    // With every row deleted nothing is paid yet: the whole total is left.
    const qint64 left = m_totalUnits - sumExcept(-1);
    if (left > 0 || m_rows.isEmpty())
        return {plainText(qMax<qint64>(0, left)) + u' ' + tr_("txt_amount_remaining"), std::nullopt};
    if (left < 0)
        return {tr_("invalid_split"), std::nullopt};
    QList<SplitPojo> accepted;
    for (const SplitPojo &row : m_rows) {
        const QString amount = row.splitAmount.value_or(QString());
        // Leaves out rows that pay nothing, also after rounding: "0.004" is 0 units at 2 places.
        if (unitsOf(amount) == 0)
            continue;
        SplitPojo out = row;
        out.splitAmount = PrintFormat::setFormat(amount);
        // Takes the payment type's id, not its name.
        out.paymentMode = row.paymentModeId.value_or(QString());
        accepted.append(out);
    }
    return {QString(), accepted};
}

int SplitDialogState::moneyPlaces()
{
    return splitPlaces();
}

std::optional<qint64> SplitDialogState::toUnits(const QString &text, int places)
{
    const std::optional<double> v = PrintFormat::parseNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // Rounded as the money text rounds, so what is counted is what the row returns.
    const std::optional<QString> fixed = PrintFormat::toFixed(*v, places);
    if (!fixed)
        return std::nullopt;
    QString digits = *fixed;
    // Dropping the point scales without floating-point arithmetic: 12.5 at 2 places is "12.50",
    // then "1250".
    digits.remove(u'.');
    bool ok = false;
    const qint64 units = digits.toLongLong(&ok);
    // Digits too long for qint64 count as the limit with the number's sign, so a huge amount is
    // still clamped and not taken for blank.
    if (!ok)
        return *v < 0 ? -kSplitMaxUnits : kSplitMaxUnits;
    return qBound(-kSplitMaxUnits, units, kSplitMaxUnits);
}
