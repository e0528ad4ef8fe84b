/*
 * Judges what became of a stock write and keeps a screen from blindly sending it twice. of() sorts
 * the reply into a Result, which the screen passes to sent(); for Unknown that keeps the lines and
 * makes canSend() false. When the stock has been read again, reloaded() has settle() compare the
 * figures before and after, and lifts the block. If the answer is unsure, it prepares a question
 * for the user, and mustConfirm() holds until confirmed() or the next sent().
 */
#include "inventory/StockWriteOutcome.h"

#include "catalog/DBUnit.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "inventory/InvRowText.h"

#include <QMap>
#include <cmath>

namespace {

// The service writes its codes as numbers or as texts.
bool stockCodeIs(const Json &reply, const char *key, int code)
{
    // at() throws on a missing key, so presence is tested first; a reply without the key is simply
    // no match.
    if (!reply.is_object() || !reply.contains(key))
        return false;
    const Json &v = reply.at(key);
    // For a code of 200, the numbers 200 and 200.0 and the text "200" all match; the text "200.0"
    // does not, since texts are compared whole.
    if (v.is_number_integer())
        return v.get<long long>() == code;
    if (v.is_number())
        return v.get<double>() == code;
    return v.is_string() && v.get<std::string>() == std::to_string(code);
}

// Stock figures come to a thousandth at the finest; two figures each rounded so may differ by one.
constexpr double kStockTolerance = 0.001;

bool sameFigure(double a, double b)
{
    // So 2.5 and 2.5005 count as the same figure, 2.5 and 2.502 do not.
    return std::abs(a - b) <= kStockTolerance;
}

// One item of a write: its lines added up.
struct SettleItem {
    QString name;
    QString unit;
    QString before;
    // Starts at 0 as a sum. It turns to none, and stays so, once a line has no usable quantity.
    std::optional<double> quantity = 0.0;
    int lines = 0;
};

QString shownFigure(const QString &figure, const QString &unit)
{
    const QString shown = InvRowText::twoDecimals(figure);
    // A figure with nothing to show becomes a dash, without a unit.
    return shown.isEmpty() ? QStringLiteral("—") : InvRowText::withUnit(shown, unit);
}

} // namespace

StockWriteOutcome::Result StockWriteOutcome::of(const Json &reply, DoneWhen doneWhen)
{
    // Tested before the general failure, so a write that never left gives NotSent, which sent()
    // does not hold back, and not Unknown, which blocks sending until a reload.
    if (api_service::isNoNetwork(reply))
        return Result::NotSent;
    if (api_service::isFailure(reply))
        return Result::Unknown;
    bool done = false;
    switch (doneWhen) {
    case DoneWhen::Status200:
        done = stockCodeIs(reply, "status", 200);
        break;
    case DoneWhen::Success1:
        done = stockCodeIs(reply, "success", 1);
        break;
    case DoneWhen::Success200:
        done = stockCodeIs(reply, "success", 200);
        break;
    }
    // An answer that came back without the expected value counts as refused, whatever else it
    // holds.
    return done ? Result::Done : Result::Refused;
}

QString StockWriteOutcome::refusalMessage(const Json &reply)
{
    if (!reply.is_object())
        return QString();
    // "message" goes first. A value that is not a text is passed over, so "msg" still gets its
    // turn.
    for (const char *key : {"message", "msg"})
        if (reply.contains(key) && reply.at(key).is_string())
            return JsonText::text(reply.at(key));
    return QString();
}

QString StockWriteOutcome::settledMessageKey(Settled settled)
{
    switch (settled) {
    case Settled::Saved:
        return QStringLiteral("stock_result_saved");
    case Settled::NotSaved:
        return QStringLiteral("stock_result_not_saved");
    case Settled::Unsure:
        break;
    }
    return QStringLiteral("stock_result_unsure");
}

void StockWriteOutcome::say(const QString &text)
{
    ApiResponse::showMsgInstead(text, tr_(qPrintable(unknownMessageKey())));
}

std::optional<double> StockWriteOutcome::figure(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Infinite values and "nan" are turned away, as they would spoil the comparisons in settle().
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> StockWriteOutcome::inStockUnit(
    const QString &quantity, const QString &unitId, const QString &purchasedId, const QString &usedId)
{
    const std::optional<double> qty = figure(quantity);
    if (!qty)
        return std::nullopt;
    // Zero is the same in every unit, so no factor is needed.
    if (*qty == 0)
        return qty;
    // A piece item's line carries no unit; a line in the purchased unit is in the stock's.
    if (unitId.isEmpty() || unitId == purchasedId || (unitId == usedId && usedId == purchasedId))
        return qty;
    // A unit that is neither the purchased nor the used one has no factor to go by.
    if (unitId != usedId)
        return std::nullopt;
    const std::optional<double> factor
        = figure(DBUnit::getUnitInfo(purchasedId, usedId).unitFormula.value_or(QString()));
    // A factor of 0 would divide by zero, and a negative one would reverse the direction of the
    // move.
    if (!factor || *factor <= 0)
        return std::nullopt;
    // The factor is the number of used units in one purchased unit: 500 g with a factor of 1000 is
    // 0.5 kg.
    return *qty / *factor;
}

// Sums the lines per item, then sets each item's real move against the one asked. An item counts
// as moved, as still, or not at all; one that fits neither, or whose stock cannot be read, ends
// the whole check as Unsure. Saved needs at least one moved item and no still one, NotSaved the
// reverse.
StockWriteOutcome::Settled StockWriteOutcome::settle(
    Effect effect, const QList<Line> &lines, const std::function<QString(const QString &)> &now)
{
    // Lines of one item move its stock together.
    QList<QString> order;
    QMap<QString, SettleItem> items;
    for (const Line &line : lines) {
        if (!items.contains(line.itemId)) {
            order.append(line.itemId);
            items.insert(line.itemId, SettleItem {line.name, line.unit, line.before});
        }
        SettleItem &item = items[line.itemId];
        ++item.lines;
        // One line without a quantity makes the item's sum unknown, since a partial sum would be
        // compared as if it were the whole move.
        item.quantity = item.quantity && line.quantity ? std::optional(*item.quantity + *line.quantity) : std::nullopt;
    }
    int moved = 0;
    int still = 0;
    for (const QString &id : std::as_const(order)) {
        const SettleItem &item = items[id];
        const std::optional<double> before = figure(item.before);
        // Calling an empty std::function throws, so without a reader the figure is none and the
        // result Unsure.
        const std::optional<double> after = now ? figure(now(id)) : std::nullopt;
        if (!before || !after)
            return Settled::Unsure;
        const bool unchanged = sameFigure(*before, *after);
        bool asked = false;
        switch (effect) {
        case Effect::Adds:
        case Effect::Lowers: {
            if (!item.quantity) {
                // A move that cannot be put in the stock's unit: only "not moved" tells.
                if (!unchanged)
                    return Settled::Unsure;
                ++still;
                continue;
            }
            // The limit below is twice the tolerance because up to there one reading could pass
            // both as unchanged and as moved.
            const double change = effect == Effect::Adds ? *item.quantity : -*item.quantity;
            // A move too small to see tells nothing either way.
            if (std::abs(change) <= 2 * kStockTolerance)
                continue;
            // With 10 before and lines of 2 and 3 under Lowers, the change is -5: an after of 5
            // counts as moved, 10 as still, and 7 makes the result Unsure.
            asked = sameFigure(*after - *before, change);
            break;
        }
        case Effect::Sets: {
            // Two counts of one item, or one that is its stock already, tell nothing of the write.
            if (item.lines != 1 || !item.quantity) {
                if (!unchanged)
                    return Settled::Unsure;
                continue;
            }
            if (sameFigure(*before, *item.quantity))
                continue;
            // With 12 before and a count of 9, an after of 9 counts as moved and 12 as still.
            asked = sameFigure(*after, *item.quantity);
            break;
        }
        case Effect::Asks:
            // Requests add to neither count, so a write made of them ends as Unsure.
            continue;
        }
        if (asked)
            ++moved;
        else if (unchanged)
            ++still;
        else
            return Settled::Unsure;
    }
    if (moved > 0 && still == 0)
        return Settled::Saved;
    if (still > 0 && moved == 0)
        return Settled::NotSaved;
    // Reached when some items moved and others did not, or when no item told anything.
    return Settled::Unsure;
}

void StockWriteOutcome::sent(Result result, Effect effect, QList<Line> lines)
{
    // A yes holds for one send only, so the flag is cleared whatever the result.
    m_mustConfirm = false;
    if (result != Result::Unknown)
        return;
    m_mustReload = true;
    m_effect = effect;
    m_lines = std::move(lines);
}

void StockWriteOutcome::reloaded()
{
    m_mustReload = false;
}

std::optional<StockWriteOutcome::Settled> StockWriteOutcome::reloaded(
    const std::function<QString(const QString &)> &now)
{
    if (!m_mustReload)
        return std::nullopt;
    // Lifted even when the answer turns out unsure; from then on the question takes the place of
    // the block.
    m_mustReload = false;
    const Settled settled = settle(m_effect, m_lines, now);
    if (settled == Settled::Unsure) {
        m_mustConfirm = true;
        // The question names each item's stock before the post and as read now.
        QStringList rows;
        // Lines of one item share the same stock before and now, so each item is named once.
        QList<QString> named;
        for (const Line &line : std::as_const(m_lines)) {
            if (named.contains(line.itemId))
                continue;
            named.append(line.itemId);
            rows << tr_("stock_before_now")
                        .arg(line.name, shownFigure(line.before, line.unit),
                            shownFigure(now ? now(line.itemId) : QString(), line.unit));
        }
        m_question = tr_("stock_resend_question").arg(rows.join(u'\n'));
    }
    // Cleared last, since settle() and the question both read the lines; the question stays, kept
    // as finished text.
    m_lines.clear();
    return settled;
}
