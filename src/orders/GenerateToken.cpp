#include "orders/GenerateToken.h"

#include "core/AppConst.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime parseTime(const QString &text)
{
    return QDateTime::fromString(text, kTimeFormat);
}

// The numbers the terminal has written itself, given the outlet and the staff member.
struct Layout {
    QString w;
    QString formerPrefix; // empty when the unique id is too short to tell

    bool isFormer(const QString &number) const { return !formerPrefix.isEmpty() && number.startsWith(formerPrefix); }

    // Text after the last "-"; without exactly two "-", a W at its start is dropped. A number
    // without "-" gives an empty part.
    QString sequencePart(const QString &number) const
    {
        const int dash = number.lastIndexOf(QLatin1Char('-'));
        if (dash < 0)
            return QString();
        QString part = number.mid(dash + 1);
        if (number.count(QLatin1Char('-')) != 2 && !w.isEmpty() && part.startsWith(w))
            part = part.mid(w.size());
        return part;
    }

    // A stored display token: W and two digits loses W, whatever W's length (a staff id of
    // two digits makes four characters); below 1 or not a whole number gives none.
    std::optional<int> displayValue(QString text) const
    {
        if (!w.isEmpty() && text.size() == w.size() + 2 && text.startsWith(w))
            text = text.mid(w.size());
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok || v < 1)
            return std::nullopt;
        return v;
    }
};

Layout layoutOf(const QString &restId, const QString &uniqueId, const QString &waiterId)
{
    return {waiterId,
        uniqueId.size() >= 3 ? uniqueId.left(3) + restId + waiterId + QLatin1Char('-') + waiterId : QString()};
}

QString twoDigits(int d)
{
    return d < 10 ? QStringLiteral("0%1").arg(d) : QString::number(d);
}

// The sequence part of an order number of the given year, read by the year digits in its first
// part; none for a number of another year.
std::optional<QString> sequenceOfYear(const Layout &layout, const QString &number, int year)
{
    const QString first = number.section(QLatin1Char('-'), 0, 0);
    const QString yy = number.count(QLatin1Char('-')) == 2 ? first.mid(4, 2) : first.left(2);
    if (yy != QString::number(year % 100).rightJustified(2, QLatin1Char('0')))
        return std::nullopt;
    return layout.sequencePart(number);
}

std::optional<int> wholeNumber(const std::optional<QString> &text)
{
    bool ok = false;
    const int v = text ? text->toInt(&ok) : 0;
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The used numbers, by outlet and staff member: a number runs the two ids together, so the entry
// keeps them apart.
struct UsedNumbers {
    Json all = Json::object();
    std::string slot;

    UsedNumbers(const QString &restId, const QString &waiterId)
        : slot(JsonText::toStd(restId + QLatin1Char('/') + waiterId))
    {
        const std::optional<Json> stored = JsonText::parse(KeyConst::retriveString(SettingKey::UsedOrderNumbers));
        if (stored && stored->is_object())
            all = *stored;
    }
    QString last() const { return JsonText::get(all, slot.c_str(), QString(), true); }
};

} // namespace

bool GenerateToken::useUp(const QString &orderNo)
{
    const QString r = KeyConst::retriveString(SettingKey::RestId);
    const QString uniq = KeyConst::retriveString(SettingKey::RestUniqId);
    const QString w = KeyConst::retriveString(SettingKey::WaiterId);
    const Layout layout = layoutOf(r, uniq, w);
    const int year = Platform::clock().now().date().year();
    // Only the numbers made here for this outlet and staff member: "ddMMyy" R W "-" W "-" n. A
    // handheld's table or a service's number continues nobody's sequence on this terminal.
    const QStringList parts = orderNo.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() != 6 + r.size() + w.size() || !parts[0].endsWith(r + w) || parts[1] != w
        || layout.isFormer(orderNo))
        return true;
    const std::optional<int> number = wholeNumber(sequenceOfYear(layout, orderNo, year));
    if (!number)
        return true;
    UsedNumbers used(r, w);
    // Never back: a number sent again for an older order leaves the newest one in place.
    const std::optional<int> kept = wholeNumber(sequenceOfYear(layout, used.last(), year));
    if (kept && *kept >= *number)
        return true;
    used.all[used.slot] = JsonText::toStd(orderNo);
    return KeyConst::saveString(SettingKey::UsedOrderNumbers, JsonText::dump(used.all));
}

QCoro::Task<QMap<QString, QString>> GenerateToken::generateToken()
{
    const QString r = KeyConst::retriveString(SettingKey::RestId);
    const QString uniq = KeyConst::retriveString(SettingKey::RestUniqId);
    const QString w = KeyConst::retriveString(SettingKey::WaiterId);
    const QString type = KeyConst::retriveString(SettingKey::BusinessType);
    const bool twoDigitOnly = KeyConst::retriveVal(SettingKey::TwoDigitDisplayToken);
    const QString orderToken = KeyConst::retriveString(SettingKey::OrderToken);
    QString storedDisplay = KeyConst::retriveString(SettingKey::DisplayToken);
    const QString dtDate = KeyConst::retriveString(SettingKey::DisplayTokenDate);

    const QDateTime now = Platform::clock().now();
    const QDate today = now.date();
    const int year = today.year();

    const Layout layout = layoutOf(r, uniq, w);

    // The reset time of the display token: only a reset of today counts.
    std::optional<QDateTime> resetTime;
    if (!dtDate.isEmpty()) {
        const QDateTime t = parseTime(dtDate);
        if (t.isValid() && t.date() == today)
            resetTime = t;
        else
            storedDisplay.clear();
    }

    // nullopt: no candidate; an empty text: a candidate without a usable sequence part.
    std::optional<QString> tableCandidate, outboxCandidate, settingCandidate, usedCandidate;

    if (type == BusinessType::TableService) {
        if (const auto last = DBOfflineOrder::getLastOrder(w)) {
            const QString no = last->value(QStringLiteral("last_order_no")).toString();
            const QDateTime at = parseTime(last->value(QStringLiteral("last_order_time")).toString());
            if (!no.isEmpty() && !layout.isFormer(no) && at.isValid() && at.date().year() == year)
                tableCandidate = layout.sequencePart(no);
        }
    }

    std::optional<QDateTime> lastOrderTime;
    std::optional<int> lastDisplay;
    if (const auto last = DBOrder::getLastOrder(w)) {
        const Json data = JsonText::parse(last->orderdata).value_or(Json::object());
        const QString no = JsonText::get(data, "order_no", QString(), true);
        const QDateTime at = parseTime(last->ordertime);
        if (!layout.isFormer(no) && at.isValid() && at.date().year() == year)
            outboxCandidate = layout.sequencePart(no);
        if (at.isValid() && at.date() == today) {
            lastOrderTime = at;
            if (JsonText::has(data, "display_token"))
                lastDisplay = layout.displayValue(JsonText::get(data, "display_token", QString(), true));
        }
    }

    if (!orderToken.isEmpty()) {
        if (layout.isFormer(orderToken))
            storedDisplay.clear();
        else
            settingCandidate = sequenceOfYear(layout, orderToken, year);
    }

    // A number used up by a request whose answer never came, or before a crash, is no order's yet.
    const QString used = UsedNumbers(r, w).last();
    if (!used.isEmpty() && !layout.isFormer(used))
        usedCandidate = sequenceOfYear(layout, used, year);

    const std::optional<int> stored = storedDisplay.isEmpty() ? std::nullopt : layout.displayValue(storedDisplay);

    int n = 1;
    int d = 1;
    if (tableCandidate || outboxCandidate || settingCandidate || usedCandidate) {
        int largest = 0;
        for (const auto &c : {tableCandidate, outboxCandidate, settingCandidate, usedCandidate})
            largest = std::max(largest, wholeNumber(c).value_or(0));
        n = largest + 1;

        int base = lastDisplay.value_or(0);
        if (resetTime && lastOrderTime && *lastOrderTime < *resetTime)
            base = 0;
        // A reset of today counts unless an order came after it. Without a reset time, the
        // newest order of today wins over a stored number.
        if (stored && (!lastOrderTime || (resetTime && !(*resetTime < *lastOrderTime))))
            base = *stored;
        d = base >= 99 ? 1 : base + 1;
    }

    m_orderNo = n;
    m_displayToken = d;
    const QString sn = QString::number(n);
    const QMap<QString, QString> result {
        {QStringLiteral("orderno"),
            today.toString(QStringLiteral("ddMMyy")) + r + w + QLatin1Char('-') + w + QLatin1Char('-') + sn},
        {QStringLiteral("token"), w + sn},
        {QStringLiteral("display_token"), twoDigitOnly ? twoDigits(d) : w + twoDigits(d)},
    };
    AppConst::printLog(
        QVariant(u"==New token== orderno=%1 token=%2 display_token=%3"_qs.arg(result.value(QStringLiteral("orderno")),
            result.value(QStringLiteral("token")), result.value(QStringLiteral("display_token")))));
    co_return result;
}

QCoro::Task<QString> GenerateToken::generateSitting()
{
    const QString prefix = KeyConst::retriveString(SettingKey::RestId) + KeyConst::retriveString(SettingKey::WaiterId)
        + QLatin1Char('-');
    const QString last = DBOfflineOrder::getLastSitting(prefix);
    bool ok = false;
    const int number = last.isEmpty() ? 0 : last.mid(prefix.size()).toInt(&ok);
    co_return prefix + QString::number(ok ? number + 1 : 1);
}
