/*
 * Holds the entries of one consumption and turns them into a service call. getInfo() prepares
 * either the unit of a weighed dish or the modifier categories of another, body() gathers the six
 * values, and doneClick() posts them and sorts the reply into done, refused or unknown. The
 * modifier flags live in the shared dish, the other entries in this object. Two locks protect the
 * post: m_sending while one is running, and m_guard after a result that is unknown.
 */
#include "inventory/IRConsumptionState.h"

#include "catalog/DBModifier.h"
#include "core/AppLocalizations.h"
#include "core/UiHook.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

IRConsumptionState::IRConsumptionState(std::shared_ptr<DishPojo> dish, QObject *parent)
    : QObject(parent)
    , m_dish(std::move(dish))
    , m_date(Platform::clock().now().date())
{ }

void IRConsumptionState::getInfo()
{
    if (isWeight()) {
        unitId = m_dish->purchasedUnitId.value_or(QString());
    } else if (m_dish->preflag.value_or(QString()) == u"true") {
        // The dish's own categories come first; DBModifier is asked only when the dish carries
        // none.
        m_categories = m_dish->modifierCat;
        if (m_categories.isEmpty())
            m_categories = DBModifier::getModifierList(m_dish->dishid.value_or(QString()));
    }
    emit changed();
}

QString IRConsumptionState::title() const
{
    return m_dish->dishname.value_or(QString()) + u' ' + m_dish->purchasedUnitName.value_or(QString());
}

bool IRConsumptionState::isWeight() const
{
    return m_dish->soldBy.value_or(QString()) == u"weight";
}

QDate IRConsumptionState::lastDate() const
{
    // Tomorrow, worked out anew at each call, so the limit moves on when the dialog stays open
    // past midnight.
    return Platform::clock().now().date().addDays(1);
}

bool IRConsumptionState::setDate(const QDate &date)
{
    // Both ends are allowed: with today 10 March, 11 March is taken and 12 March refused.
    if (!date.isValid() || date < firstDate() || date > lastDate())
        return false;
    m_date = date;
    emit changed();
    return true;
}

QList<IRConsumptionState::UnitChoice> IRConsumptionState::unitChoices() const
{
    if (!isWeight())
        return {};
    QList<UnitChoice> out {
        {m_dish->purchasedUnitId.value_or(QString()), m_dish->purchasedUnitName.value_or(QString())}};
    const QString used = m_dish->usedUnitId.value_or(QString());
    // Compared by id, not by name: ids 3 and 5 give two choices, 3 and 3 give one.
    if (used != out.first().id)
        out.append({used, m_dish->usedUnitName.value_or(QString())});
    return out;
}

// Returns positions rather than copies, because toggle() has to reach the dish's own entry. A
// missing type and a missing category id both count as empty and so match.
QList<int> IRConsumptionState::modifiersOf(const ModifierCat &category) const
{
    QList<int> out;
    const QString catId = category.catId.value_or(QString());
    for (int i = 0; i < m_dish->pre.size(); ++i)
        if (m_dish->pre.at(i).pretype.value_or(QString()) == catId)
            out.append(i);
    return out;
}

void IRConsumptionState::toggle(int index)
{
    if (index < 0 || index >= m_dish->pre.size())
        return;
    // A reference, so the flag changes in the shared dish; a copy would lose it.
    Pre &pre = m_dish->pre[index];
    pre.selected = !pre.selected;
    emit changed();
}

QString IRConsumptionState::modifierIds() const
{
    // Flags may still be set on a weighed dish, but they are not sent.
    if (isWeight())
        return {};
    QStringList ids;
    for (const Pre &pre : std::as_const(m_dish->pre))
        if (pre.selected)
            ids.append(pre.preid.value_or(QString()));
    return ids.join(u',');
}

std::optional<QString> IRConsumptionState::qtyProblem(const QString &text)
{
    if (text.isEmpty())
        return tr_("empty_qty");
    return std::nullopt;
}

std::optional<QString> IRConsumptionState::commentProblem(const QString &text)
{
    if (text.isEmpty())
        return tr_("empty_comment");
    return std::nullopt;
}

// The order is fixed: doneClick() passes these values on by position, 0 to 5, so moving or
// inserting an entry means changing that call too.
QList<QPair<QString, QString>> IRConsumptionState::body() const
{
    return {{QStringLiteral("consumption_date"), dateText()},
        {QStringLiteral("item_id"), m_dish->dishid.value_or(QString())}, {QStringLiteral("qty"), qty},
        {QStringLiteral("unit_id"), isWeight() ? unitId : QStringLiteral("0")},
        {QStringLiteral("stock_comment"), comment}, {QStringLiteral("modifier_id"), modifierIds()}};
}

QCoro::Task<bool> IRConsumptionState::doneClick()
{
    if (m_sending)
        co_return false;
    if (!m_guard.canSend()) {
        // The last booking may have been taken: nothing goes again from this dialog.
        UiHook::current().showMessage(tr_(qPrintable(StockWriteOutcome::unknownMessageKey())));
        co_return false;
    }
    // Set before the wait, so that a second tap during it is turned away above.
    m_sending = true;
    QPointer<IRConsumptionState> self(this);
    const QList<QPair<QString, QString>> form = body();
    const Json reply = co_await cuisineDishAPI::damage_item_receipe(form.at(0).second, form.at(1).second,
        form.at(2).second, form.at(3).second, form.at(4).second, form.at(5).second, nullptr);
    // This object went while waiting: no member may be touched, and no message is shown whatever
    // the reply says.
    if (!self)
        co_return false;
    m_sending = false;
    using Result = StockWriteOutcome::Result;
    const Result result = StockWriteOutcome::of(reply, StockWriteOutcome::DoneWhen::Success1);
    // Recorded before changed() is emitted, so a listener that asks canSend() gets the new answer.
    m_guard.sent(result);
    if (result == Result::Unknown)
        UiHook::current().showMessage(tr_(qPrintable(StockWriteOutcome::unknownMessageKey())));
    if (result == Result::Done)
        UiHook::current().showMessage(tr_("recipe_consumption_booked"));
    if (result == Result::Refused && !StockWriteOutcome::refusalMessage(reply).isEmpty())
        UiHook::current().showMessage(StockWriteOutcome::refusalMessage(reply));
    emit changed();
    co_return result == Result::Done;
}
