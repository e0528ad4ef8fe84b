/*
 * Holds the till count as the JSON rows themselves and changes them in place. count() writes the
 * typed pieces and the resulting total into the selected row; grandTotal() adds the row totals
 * afresh on each call, so no stored sum can fall behind. Row numbers refer to the rows kept by the
 * constructor, not to positions in the list it was given.
 */
#include "dayclose/DenominationCount.h"

#include "core/AmountInput.h"
#include "core/AppConst.h"

#include <cmath>

namespace {

// The number in a value's text form; none when it holds no number.
std::optional<double> denominationNumber(const Json &value)
{
    bool ok = false;
    const double n = JsonText::text(value).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

} // namespace

DenominationCount::DenominationCount(Json rows)
{
    if (!rows.is_array()) {
        // Null simply means no rows; only another kind of value is worth a log line.
        if (!rows.is_null())
            AppConst::printLogString(QStringLiteral("denominations: not a list"));
        return;
    }
    for (Json &row : rows) {
        if (row.is_object())
            m_rows.push_back(std::move(row));
        else
            AppConst::printLogString(u"denominations: a row that is no map: "_qs + JsonText::text(row));
    }
}

void DenominationCount::select(int row)
{
    if (row >= 0 && row < size())
        m_selected = row;
}

QString DenominationCount::key(int row) const
{
    if (row < 0 || row >= size())
        return QString();
    return JsonText::get(m_rows[size_t(row)], "key", QString(), true);
}

QString DenominationCount::countText(int row) const
{
    if (row < 0 || row >= size())
        return QString();
    return JsonText::get(m_rows[size_t(row)], "count", QString(), true);
}

QString DenominationCount::totalText(int row) const
{
    if (row < 0 || row >= size())
        return QStringLiteral("0");
    return JsonText::get(m_rows[size_t(row)], "total", QStringLiteral("0"), true);
}

double DenominationCount::grandTotal() const
{
    double sum = 0;
    for (const Json &row : m_rows)
        if (row.contains("total"))
            sum += denominationNumber(row["total"]).value_or(0);
    return sum;
}

bool DenominationCount::count(const QString &text, QString *why)
{
    // The selection is 0 even without rows, so this guards the indexing below. *why stays
    // untouched on this path.
    if (m_selected >= size())
        return false;
    // A count is a number of pieces: whole, and small enough that no total passes what an
    // amount field takes.
    const AmountInput::Reading reading = AmountInput::quantity().read(text);
    if (reading.refused()) {
        if (why)
            *why = reading.message;
        return false;
    }
    Json &row = m_rows[size_t(m_selected)];
    // Clearing stores the total as the text "0", while a count stores a number; both add up alike,
    // since grandTotal() reads each through its text form.
    if (text.isEmpty()) {
        row["count"] = "";
        row["total"] = "0";
        return true;
    }
    row["count"] = JsonText::toStd(text);
    const std::optional<double> pieces = denominationNumber(Json(JsonText::toStd(text)));
    const std::optional<double> value = row.contains("value") ? denominationNumber(row["value"]) : std::nullopt;
    // The pad may report many texts for one row, so the set limits this to one log line per row.
    if (!value && !m_loggedValue.contains(m_selected)) {
        m_loggedValue.insert(m_selected);
        AppConst::printLogString(u"denominations: no number as the value of "_qs + key(m_selected));
    }
    // With value "500" and text "3" the total becomes 1500. A row whose value is no number keeps
    // its count but totals 0.
    row["total"] = pieces && value ? *pieces * *value : 0.0;
    return true;
}

Json DenominationCount::result() const
{
    return Json {{"list", m_rows}, {"total", grandTotal()}};
}
