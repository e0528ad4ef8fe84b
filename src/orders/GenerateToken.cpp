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

    // A stored display token: a three-character one that begins with W loses it; below 1 or not
    // a whole number gives none.
    std::optional<int> displayValue(QString text) const
    {
        if (text.size() == 3 && !w.isEmpty() && text.startsWith(w))
            text = text.mid(w.size());
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok || v < 1)
            return std::nullopt;
        return v;
    }
};

QString twoDigits(int d)
{
    return d < 10 ? QStringLiteral("0%1").arg(d) : QString::number(d);
}

} // namespace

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

    Layout layout {w, uniq.size() >= 3 ? uniq.left(3) + r + w + QLatin1Char('-') + w : QString()};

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
    std::optional<QString> tableCandidate, outboxCandidate, settingCandidate;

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
        if (layout.isFormer(orderToken)) {
            storedDisplay.clear();
        } else {
            const QString first = orderToken.section(QLatin1Char('-'), 0, 0);
            const QString yy = orderToken.count(QLatin1Char('-')) == 2 ? first.mid(4, 2) : first.left(2);
            if (yy == QString::number(year % 100).rightJustified(2, QLatin1Char('0')))
                settingCandidate = layout.sequencePart(orderToken);
        }
    }

    const std::optional<int> stored = storedDisplay.isEmpty() ? std::nullopt : layout.displayValue(storedDisplay);

    int n = 1;
    int d = 1;
    if (tableCandidate || outboxCandidate || settingCandidate) {
        int largest = 0;
        for (const auto &c : {tableCandidate, outboxCandidate, settingCandidate}) {
            bool ok = false;
            const int v = c ? c->toInt(&ok) : 0;
            if (ok)
                largest = std::max(largest, v);
        }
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
