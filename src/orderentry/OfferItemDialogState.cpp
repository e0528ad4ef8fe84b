/*
 * Keeps the choice as two parallel lists, dish ids and quantities, with a running total of units
 * that plus() checks against the allowed number. A dish is listed only while its quantity is at
 * least one, so an absent id means zero. Loading the dishes is a step of its own after
 * construction, and save() only reads the choice.
 */
#include "orderentry/OfferItemDialogState.h"

#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"

OfferItemDialogState::OfferItemDialogState(Json offer)
    : m_offer(std::move(offer))
{
    // Missing text or text such as "2.0" is not a whole number and gives 0, and with 0 allowed
    // plus() refuses each dish.
    m_allowed = JsonText::get(m_offer, "free_item_qty", QString()).trimmed().toInt();
}

void OfferItemDialogState::getData()
{
    m_dishes = DBDishes::getItemList(JsonText::get(m_offer, "free_item_id", QString()));
}

QString OfferItemDialogState::title() const
{
    QString allow = tr_("allow_items");
    const qsizetype at = allow.indexOf(u"{{no}}"_qs);
    // 6 is the length of the placeholder {{no}}; a translation without it is shown unchanged.
    if (at >= 0)
        allow.replace(at, 6, JsonText::get(m_offer, "free_item_qty", QString()));
    return tr_("select_items") + u" ("_qs + allow + u")"_qs;
}

int OfferItemDialogState::qtyOf(const QString &dishId) const
{
    const qsizetype i = m_chosenIds.indexOf(dishId);
    return i < 0 ? 0 : m_chosenQtys.at(i).toInt();
}

std::optional<QString> OfferItemDialogState::plus(const QString &dishId)
{
    const int c = qtyOf(dishId);
    if (c == 0 && m_allowed == 1) {
        // One free unit: a plus on another dish moves the choice there.
        m_chosenIds = {dishId};
        m_chosenQtys = {u"1"_qs};
        m_chosenCount = 1;
        return std::nullopt;
    }
    // The limit counts units over all dishes. With 3 allowed, two of one dish and one of another
    // fill it, and a further plus on either is refused without changing the choice.
    if (m_chosenCount < m_allowed) {
        ++m_chosenCount;
        const qsizetype i = m_chosenIds.indexOf(dishId);
        if (i >= 0) {
            m_chosenQtys[i] = QString::number(c + 1);
        } else {
            m_chosenIds.append(dishId);
            m_chosenQtys.append(u"1"_qs);
        }
        return std::nullopt;
    }
    QString message = tr_("item_select_error_msg");
    const qsizetype at = message.indexOf(u"{{no}}"_qs);
    if (at >= 0)
        message.replace(at, 6, QString::number(m_allowed));
    return message;
}

void OfferItemDialogState::minus(const QString &dishId)
{
    const qsizetype i = m_chosenIds.indexOf(dishId);
    if (i < 0)
        return;
    --m_chosenCount;
    const int c = m_chosenQtys.at(i).toInt();
    // The last unit takes the dish out of both lists at the same index, which keeps them parallel.
    if (c <= 1) {
        m_chosenIds.removeAt(i);
        m_chosenQtys.removeAt(i);
    } else {
        m_chosenQtys[i] = QString::number(c - 1);
    }
}

void OfferItemDialogState::save(const OfferHelper::AddAction &add) const
{
    if (!add)
        return;
    for (qsizetype i = 0; i < m_chosenIds.size(); ++i)
        add(m_chosenIds.at(i), m_offer, m_chosenQtys.at(i).toInt());
}
