/*
 * Rounds a bill amount by the rule stored in the roundinfo setting and builds or reads the
 * rounding JSON of an order. applyRoundFormat reads the setting anew on each call, hands the
 * amount to rounded() and leaves the rule's id and step in two statics shared by all objects.
 * roundingObject takes them from there, so it describes the most recent rounding, whichever object
 * ran it.
 */
#include "catalog/RoundHelper.h"

#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <QDebug>

Json RoundHelper::roundingObject(const QString &cashRounding, const QString &originalTotal)
{
    QString id = lastRoundingId;
    QString interval = lastValInterval;
    // Both texts are also empty after applyRoundFormat found no rule, so the setting is tried
    // again then too.
    if (id.isEmpty() && interval.isEmpty()) {
        const std::optional<Json> stored = JsonText::parse(KeyConst::retriveString(SettingKey::RoundingInfo));
        if (stored && stored->is_object()) {
            id = JsonText::get(*stored, "rounding_id", QString(), true);
            interval = JsonText::get(*stored, "val_interval", QString(), true);
        }
    }
    Json j = Json::object();
    j["rounding_id"] = JsonText::toStd(id);
    j["cash_rounding"] = JsonText::toStd(cashRounding);
    // The step is called "val_interval" in the setting but "interval_val" in the order's object.
    j["interval_val"] = JsonText::toStd(interval);
    j["original_total"] = JsonText::toStd(originalTotal);
    return j;
}

QString RoundHelper::applyRoundFormat(double amount)
{
    const QString info = KeyConst::retriveString(SettingKey::RoundingInfo);
    const std::optional<Json> parsed = info.isEmpty() ? std::nullopt : JsonText::parse(info);
    if (!parsed || !parsed->is_object()) {
        qWarning().noquote() << "roundinfo holds no rounding rule; the amount is not rounded:" << info;
        m_rule = 0;
        m_step = 0;
        lastRoundingId.clear();
        lastValInterval.clear();
        return PrintFormat::money(amount);
    }
    const QString ruleText = JsonText::get(*parsed, "rule_tag", QString(), true);
    const QString stepText = JsonText::get(*parsed, "val_interval", QString(), true);
    // Kept before the early return below, so id and step are published even when the amount is
    // then only formatted.
    lastRoundingId = JsonText::get(*parsed, "rounding_id", QString(), true);
    lastValInterval = stepText;
    bool ok = false;
    m_rule = ruleText.trimmed().toInt(&ok);
    if (!ok)
        m_rule = 0; // no rule number (the service's "nearest"): nothing is rounded
    // A step that does not parse becomes 0, which matches none of the steps in rounded() and
    // leaves the amount as it is.
    m_step = PrintFormat::parseNumber(stepText).value_or(0);

    if (PrintFormat::decimalPlaces().trimmed() == u"3"_qs || amount < 0)
        return PrintFormat::money(amount);
    return PrintFormat::money(rounded(amount, m_rule, m_step));
}

double RoundHelper::rounded(double amount, int rule, double step)
{
    // The bands read the amount's decimals: cut at nine places first, so that binary noise of a
    // sum (12.299999999999999 for 3 x 4.1) does not pick the band.
    const std::optional<QString> fixed = PrintFormat::toFixed(amount, 9);
    // Exponent notation has no plain decimals to cut, so such an amount is returned unchanged.
    if (!fixed || fixed->contains(u'e'))
        return amount;
    QString s = *fixed;
    while (s.endsWith(u'0'))
        s.chop(1);
    // 12 arrives here as "12." and becomes "12.0", so there is a digit to read after the point.
    if (s.endsWith(u'.'))
        s += u'0';
    const qsizetype dot = s.indexOf(u'.');
    const double whole = PrintFormat::parseNumber(s.left(dot)).value_or(0);
    // Parsed from the text instead of subtracting the whole part, which would leave binary noise
    // and break the exact comparisons below.
    const double fraction = PrintFormat::parseNumber(u'0' + s.mid(dot)).value_or(0);
    // Whole amounts leave here, so rule 3 does not lift 12.00 to 13.
    if (fraction == 0)
        return amount;

    // Steps and bands are compared exactly; a fraction between two bands takes the lower one.
    if (step == 1) {
        // Rules 1 and 2 differ only at the half: 12.50 gives 13 under rule 1 and 12 under rule 2.
        switch (rule) {
        case 1:
            return fraction >= 0.5 ? whole + 1 : whole;
        case 2:
            return fraction > 0.5 ? whole + 1 : whole;
        case 3:
            return whole + 1;
        case 4:
            return whole;
        default:
            return amount;
        }
    }
    if (step == 0.5) {
        // Rules 1 and 2 part at the quarters: 12.25 gives 12.5 or 12, and 12.75 gives 13 or 12.5.
        switch (rule) {
        case 1:
            return fraction < 0.25 ? whole : fraction <= 0.74 ? whole + 0.5 : whole + 1;
        case 2:
            return fraction < 0.26 ? whole : fraction <= 0.75 ? whole + 0.5 : whole + 1;
        case 3:
            return fraction <= 0.5 ? whole + 0.5 : whole + 1;
        case 4:
            return fraction < 0.5 ? whole : whole + 0.5;
        default:
            return amount;
        }
    }
    if (step == 0.05) {
        // 12.37: tenths 12.3 and the rest 0.07.
        const double tenths = PrintFormat::parseNumber(s.left(dot + 2)).value_or(0);
        const double rest = PrintFormat::parseNumber(u"0.0"_qs + s.mid(dot + 2)).value_or(0);
        if (rest == 0)
            return tenths;
        // 12.35 is already a multiple of the step, so no rule moves it.
        if (rest == 0.05)
            return amount;
        switch (rule) {
        case 1:
        case 2:
            // 12.32 goes to 12.3, 12.33 to 12.35 and 12.38 to 12.4.
            return rest < 0.03 ? tenths : rest < 0.08 ? tenths + 0.05 : tenths + 0.1;
        case 3:
            return rest <= 0.05 ? tenths + 0.05 : tenths + 0.1;
        case 4:
            return rest < 0.05 ? tenths : tenths + 0.05;
        default:
            return amount;
        }
    }
    return amount;
}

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
    // Tested after formatting, so a rounding that the outlet's decimal places reduce to 0 counts
    // as none.
    if (!value || *value == 0)
        return QString();
    return formatted;
}
