#include "orderentry/RoundHelper.h"

#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <cmath>

namespace {

// Rounding to a whole unit by the fraction f of the amount, whole part w.
double roundToWhole(int rule, double amount, double w, double f)
{
    switch (rule) {
    case 1:
        return std::round(amount);
    case 2:
        return f > 0.5 ? w + 1 : w;
    case 3:
        return w + 1;
    case 4:
        return w;
    default:
        return amount;
    }
}

// Rounding to halves. Fractions between two bands (more than two decimals) take the upper band.
double roundToHalf(int rule, double amount, double w, double f)
{
    switch (rule) {
    case 1:
        return f <= 0.24 ? w : f <= 0.74 ? w + 0.5 : w + 1;
    case 2:
        return f <= 0.25 ? w : f <= 0.75 ? w + 0.5 : w + 1;
    case 3:
        return f <= 0.5 ? w + 0.5 : w + 1;
    case 4:
        return f < 0.5 ? w : w + 0.5;
    default:
        return amount;
    }
}

// Rounding to five hundredths: c is the amount cut to one decimal, d what lies below it.
double roundToFiveHundredths(int rule, double amount, double c, double d)
{
    if (d == 0)
        return c;
    if (d == 0.05)
        return amount;
    switch (rule) {
    case 1:
    case 2:
        // 0.07x falls between two bands; it goes with the lower one.
        return d < 0.03 ? c : d < 0.08 ? c + 0.05 : d <= 0.1 ? c + 0.1 : amount;
    case 3:
        return d <= 0.05 ? c + 0.05 : c + 0.1;
    case 4:
        return d < 0.05 ? c : c + 0.05;
    default:
        return amount;
    }
}

} // namespace

QString RoundHelper::extractRoundJSON(const QString &roundingJson)
{
    if (roundingJson.isEmpty())
        return QString();
    const std::optional<Json> parsed = JsonText::parse(roundingJson);
    if (!parsed || !parsed->is_object())
        return QString();
    const QString rounding = JsonText::get(*parsed, "cash_rounding", QString(), true);
    if (rounding.isEmpty())
        return QString();
    const QString formatted = PrintFormat::setFormat(rounding);
    const std::optional<double> value = PrintFormat::parseNumber(formatted);
    if (!value || *value == 0)
        return QString();
    return formatted;
}

QString RoundHelper::applyRoundFormat(double amount)
{
    const std::optional<Json> info = JsonText::parse(KeyConst::retriveString(SettingKey::RoundingInfo));
    const Json rounding = info && info->is_object() ? *info : Json::object();
    m_rule = JsonText::get(rounding, "rule_tag", QString(), true).trimmed().toInt();
    const QString interval = JsonText::get(rounding, "val_interval", QString(), true);
    m_step = PrintFormat::parseNumber(interval).value_or(0);
    lastRoundingId = JsonText::get(rounding, "rounding_id", QString(), true);
    lastValInterval = interval;

    const QString text = JsonText::number(amount);
    const qsizetype point = text.indexOf(u'.');
    const bool plainDecimal = point > 0 && !text.contains(u'e') && !text.contains(u'E');
    double result = amount;
    // The bands are stated for amounts of 0 and above; a negative amount (a refund) stays as it is.
    if (plainDecimal && amount > 0 && KeyConst::retriveString(SettingKey::DecimalPlaces).trimmed() != u"3") {
        const double w = text.left(point).toDouble();
        const double f = (QStringLiteral("0") + text.mid(point)).toDouble();
        if (f != 0) {
            if (m_step == 1) {
                result = roundToWhole(m_rule, amount, w, f);
            } else if (m_step == 0.5) {
                result = roundToHalf(m_rule, amount, w, f);
            } else if (m_step == 0.05) {
                const double c = text.left(point + 2).toDouble();
                const double d = (QStringLiteral("0.0") + text.mid(point + 2)).toDouble();
                result = roundToFiveHundredths(m_rule, amount, c, d);
            }
        }
    }
    return PrintFormat::setFormat(JsonText::number(result));
}
