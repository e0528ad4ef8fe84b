#include "core/AmountInput.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

namespace {

// The outlet's decimal places; two where the setting holds no whole number from 0 to 20.
int amountOutletPlaces()
{
    bool ok = false;
    const int places = PrintFormat::decimalPlaces().trimmed().toInt(&ok);
    return ok && places >= 0 && places <= 20 ? places : 2;
}

// A bound as staff read it: no exponent, no trailing zeros.
QString amountBoundText(double v)
{
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

} // namespace

AmountInput AmountInput::money()
{
    return AmountInput(Kind::Money, 0, MONEY_MAX, amountOutletPlaces());
}

AmountInput AmountInput::percent()
{
    return AmountInput(Kind::Percent, 0, 100, 2);
}

AmountInput AmountInput::quantity()
{
    return AmountInput(Kind::Quantity, 0, COUNT_MAX, 0);
}

AmountInput AmountInput::weight()
{
    return AmountInput(Kind::Weight, 0, COUNT_MAX, 3);
}

AmountInput::AmountInput(Kind kind, double min, double max, int places)
    : m_kind(kind)
    , m_min(min)
    , m_max(max)
    , m_places(places)
{ }

AmountInput::Reading AmountInput::refuse(const QString &message) const
{
    Reading r;
    r.status = Reading::Status::Refused;
    r.message = message;
    return r;
}

AmountInput::Reading AmountInput::read(const QString &text) const
{
    if (text.isEmpty() || text == u".")
        return {};
    int point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && point < 0)
            point = int(i);
        else if (c < u'0' || c > u'9')
            return refuse(tr_("amount_not_a_number"));
    }
    // Where no places are taken a point is refused at once, so a keypad never shows "3.".
    if (point >= 0 && m_places == 0)
        return refuse(tr_("amount_whole_number"));
    const int decimals = point < 0 ? 0 : int(text.size()) - point - 1;
    if (decimals > m_places)
        return refuse(tr_("amount_too_many_places").arg(m_places));
    // Digits with one point at most convert unless they overflow, which is out of range too.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < m_min || value > m_max)
        return refuse(tr_("amount_out_of_range").arg(amountBoundText(m_min), amountBoundText(m_max)));
    Reading r;
    r.status = Reading::Status::Number;
    r.value = value;
    return r;
}
