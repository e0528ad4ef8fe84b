/*
 * Applies offers by moving value between the cart and the offer lines under it. For a cart line,
 * getOffer looks up the offer, addOfferNew builds the free line and tags the paid lines with the
 * same group id and add time, and sortOffer may then swap the two sides. Later quantity changes
 * and removals find the group again by that tag and resize or drop its offer lines. A coupon
 * instead backs the cart up, moves units out of it and is undone by restoring the backup. Cart
 * lines and selidlist are parallel, so a line leaving one must leave the other.
 */
#include "orderentry/OfferHelper.h"

#include "catalog/DBDiscount.h"
#include "catalog/DBDishes.h"
#include "catalog/DiscountPojo.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orderentry/ItemHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace {

OfferHelper::ChoiceDialog &offerChoiceDialog()
{
    // A function-local static is built on first use, so the dialog can be set during start-up
    // whatever the initialisation order.
    static OfferHelper::ChoiceDialog d;
    return d;
}

// Quantities and set sizes are whole numbers, whether the JSON holds text or a number.
int offerWhole(const Json &value)
{
    // Integers are taken directly; anything else goes through its text and is rounded down, so
    // "2.9" counts as 2 and text that is no number as 0.
    if (value.is_number_integer())
        return int(value.get<qint64>());
    bool ok = false;
    const double v = JsonText::text(value).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? int(std::floor(v)) : 0;
}

int offerWhole(const OptText &text)
{
    bool ok = false;
    const double v = text.value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? int(std::floor(v)) : 0;
}

double offerNumber(const OptText &text)
{
    // A lone decimal point, as left by half-typed input, counts as 0, and so does absent or
    // unreadable text.
    const QString t = text.value_or(QString()).trimmed();
    return t == u"."_qs ? 0 : t.toDouble();
}

// The units one set needs; 0 when the offer gives none a set can be counted by.
int offerSetSize(const Json &offer)
{
    return DBDishes::bogoSetSize(offer);
}

int offerSetSize(const OptText &offerText)
{
    // Absent or unparsable offer text becomes an empty object, so callers need only test the
    // resulting size before dividing by it.
    const std::optional<Json> offer = JsonText::parse(offerText.value_or(QString()));
    return offerSetSize(offer.value_or(Json::object()));
}

} // namespace

void OfferHelper::setChoiceDialog(ChoiceDialog dialog)
{
    offerChoiceDialog() = std::move(dialog);
}

const OfferHelper::ChoiceDialog &OfferHelper::choiceDialog()
{
    return offerChoiceDialog();
}

OfferHelper::OfferHelper(QWidget *context)
    : m_context(context)
{ }

bool OfferHelper::discountWithoutTax()
{
    // The provider of the live order screen decides; the stored setting is read only while there
    // is no screen.
    if (PlaceOrderState *s = PlaceOrderState::current())
        return s->provider().discountPriceWithoutTax();
    return KeyConst::retriveVal(SettingKey::DiscountPriceWithoutTax);
}

bool OfferHelper::sameGroup(const DishOrderPojo &a, const DishOrderPojo &b)
{
    // Lines without a group id never match, otherwise all ordinary lines would form one group. The
    // add time keeps two applications of the same offer apart.
    return JsonText::filled(a.bogoId) && a.bogoId == b.bogoId
        && a.oi_time.value_or(QString()) == b.oi_time.value_or(QString());
}

void OfferHelper::appendOffer(const DishOrderPojo &line, const QString &groupId)
{
    offerItemList.append(line);
    offerIds.append(groupId);
}

void OfferHelper::replaceOffer(int position, const DishOrderPojo &line, const QString &groupId)
{
    if (position < 0 || position >= offerItemList.size())
        return;
    offerItemList[position] = line;
    // A list that lost step before is padded, so the entry lands at the line's position.
    while (offerIds.size() < offerItemList.size())
        offerIds.append(QString());
    offerIds[position] = groupId;
}

void OfferHelper::removeOfferAt(int position)
{
    if (position < 0 || position >= offerItemList.size())
        return;
    offerItemList.removeAt(position);
    // The id list may be shorter than the line list, so its entry is removed only if there is one.
    if (position < offerIds.size())
        offerIds.removeAt(position);
}

void OfferHelper::refreshCart()
{
    PlaceOrderState *s = PlaceOrderState::current();
    if (!s)
        return;
    // Repricing skips an empty cart without counting; the totals must still fall to nothing.
    if (s->action == PlaceOrderState::TAKEAWAY && OrderValues::taxRemoved && !AppConst::dishorederlist.isEmpty())
        ItemHelper::modifyItems();
    else
        s->cal();
}

QCoro::Task<void> OfferHelper::getOffer(int position)
{
    // Both lists describe one application only; positions left from an earlier one would be
    // weighed by sortOffer as part of this one.
    m_paidPositions.clear();
    m_newOfferPositions.clear();
    if (position < 0 || position >= AppConst::dishorederlist.size()) {
        refreshCart();
        co_return;
    }
    // A copy, because the cart can change while the choice dialog is open and a reference into the
    // list would not survive that.
    const DishOrderPojo line = AppConst::dishorederlist.at(position);
    const std::optional<Json> offer = DBDishes::bogoOffersByItem(line);
    if (!offer || offerSetSize(*offer) == 0) {
        refreshCart();
        co_return;
    }
    if (JsonText::get(*offer, "auto_selection", QString()) == u"true"_qs) {
        const QStringList freeIds = JsonText::get(*offer, "free_item_id", QString()).split(u',', Qt::SkipEmptyParts);
        // Each listed dish gets its own offer line with one unit per set. They all collect in the
        // position lists, so sortOffer compares the paid side with the dearest of them.
        for (const QString &id : freeIds)
            addOfferNew(id.trimmed(), *offer, 1, line);
        sortOffer();
        co_return;
    }
    co_await openItemDialogNew(*offer, line);
}

void OfferHelper::addOfferNew(
    const QString &freeDishId, const Json &offer, int perSet, const DishOrderPojo &startLine, bool isMulti)
{
    const int setSize = offerSetSize(offer);
    if (setSize == 0)
        return;
    // Integer division drops incomplete sets: 5 paid units with a set size of 2 make 2 sets, and
    // at 1 free unit per set the line gets a quantity of 2.
    const int sets = offerWhole(offer.value("cart_paid_item_qty", Json(0))) / setSize;
    const std::optional<DishPojo> dish = DBDishes::getDishData(freeDishId);
    if (!dish)
        return;
    const int q = sets * perSet;
    const double base = offerNumber(discountWithoutTax() ? dish->priceWithoutTax : dish->price);
    // Offer "7" on paid item "12" gives "7_12". This id and the add time below are what tie the
    // free line to its paid lines.
    const QString groupId
        = JsonText::get(offer, "id", QString()) + u'_' + JsonText::get(offer, "paid_item_id", QString());

    // The dish's own line, then what makes it the free line of this group.
    DishOrderPojo free = DishOrderPojo::setData(*dish);
    free.qty = QString::number(q);
    // Holds the free units per set, not a limit on the line; updateQtyItem passes it back as
    // perSet when the number of sets changes.
    free.max_qty = QString::number(perSet);
    free.price = PrintFormat::setFormat(dish->price.value_or(QString()));
    free.priceperdish = free.price;
    free.price_without_tax = PrintFormat::setFormat(dish->priceWithoutTax.value_or(QString()));
    free.priceper_without_tax = free.price_without_tax;
    free.discount = dish->price;
    // The discount covers the whole line: 2 units at a base of 40 give 80. The base follows the
    // tax setting, while both prices are stored on the line.
    free.tot_disc = PrintFormat::money(q * base);
    free.offer = JsonText::get(offer, "origin", QString());
    free.oi_time = startLine.oi_time;
    free.bogoId = groupId;

    appendOffer(free, groupId);
    m_newOfferPositions.append(int(offerItemList.size()) - 1);

    // The offer lists its paid lines as comma-separated cart positions. They are valid only as
    // long as the cart is not reordered, so the tagging happens right away and positions outside
    // the cart are skipped.
    const QStringList paid = JsonText::get(offer, "cart_paid_item_pos", QString()).split(u',', Qt::SkipEmptyParts);
    for (const QString &p : paid) {
        const int pos = p.trimmed().toInt();
        if (pos < 0 || pos >= AppConst::dishorederlist.size())
            continue;
        AppConst::dishorederlist[pos].bogoId = groupId;
        AppConst::dishorederlist[pos].oi_time = startLine.oi_time;
        // With several free dishes this runs once per dish over the same paid lines, so a position
        // already noted is not added again.
        if (!m_paidPositions.contains(pos))
            m_paidPositions.append(pos);
    }
    // Additions from the dialog leave the recount to sortOffer, which runs once after the dialog
    // reports "added".
    if (!isMulti)
        refreshCart();
}

QCoro::Task<void> OfferHelper::openItemDialogNew(Json offer, DishOrderPojo startLine)
{
    const ChoiceDialog &dialog = choiceDialog();
    if (!dialog)
        co_return;
    // The starting line is captured by value and so stays usable for as long as the dialog keeps
    // the action; the helper itself is captured by pointer and must still exist when the action is
    // called.
    AddAction add = [this, startLine](const QString &dishId, const Json &working, int qty) {
        addOfferNew(dishId, working, qty, startLine, true);
    };
    const std::optional<QVariant> closed = co_await dialog(m_context, offer, std::move(add));
    if (closed && closed->toString() == u"added"_qs) {
        sortOffer();
    } else {
        m_paidPositions.clear();
        m_newOfferPositions.clear();
    }
}

void OfferHelper::sortOffer()
{
    const auto valueOf = [](const DishOrderPojo &l) { return offerWhole(l.qty) * offerNumber(l.price); };
    // The paid side is valued as one: the units of a set may come on one line or on several (two
    // taps add two lines), and the bill must not depend on which.
    QList<int> paid;
    double paidValue = 0;
    for (int pos : std::as_const(m_paidPositions)) {
        // A position that no longer lies in the cart or was already counted is skipped, since
        // counting it twice would inflate the paid value and could prevent a swap.
        if (pos < 0 || pos >= AppConst::dishorederlist.size() || paid.contains(pos))
            continue;
        paid.append(pos);
        paidValue += valueOf(AppConst::dishorederlist.at(pos));
    }
    // Ascending order makes the first entry the lowest cart position, and lets the removal below
    // run from the back.
    std::sort(paid.begin(), paid.end());
    // The dearest free line; of equal ones the first. One of the same value as the paid side
    // leaves the paid side paid.
    int offerPos = -1;
    double offerValue = 0;
    for (int pos : std::as_const(m_newOfferPositions)) {
        if (pos < 0 || pos >= offerItemList.size())
            continue;
        const double v = valueOf(offerItemList.at(pos));
        if (offerPos < 0 || v > offerValue) {
            offerPos = pos;
            offerValue = v;
        }
    }
    m_paidPositions.clear();
    m_newOfferPositions.clear();
    // Two paid units at 50 are worth 100: a free line worth 120 is swapped with them, one worth
    // 100 or 80 stays free. The position lists are already cleared here, so both outcomes leave
    // nothing behind.
    if (paid.isEmpty() || offerPos < 0 || offerValue <= paidValue) {
        refreshCart();
        return;
    }

    // The free dish is billed at the first paid line's place; the paid lines become the group's
    // free lines, the first at the free line's place.
    const bool withoutTax = discountWithoutTax();
    DishOrderPojo freeLine = offerItemList.at(offerPos);
    QList<DishOrderPojo> given;
    for (int pos : std::as_const(paid)) {
        DishOrderPojo paidLine = AppConst::dishorederlist.at(pos);
        // Each paid line takes over the offer text and per-set count of the free line, and its own
        // full value becomes its discount.
        paidLine.offer = freeLine.offer;
        paidLine.max_qty = freeLine.max_qty;
        paidLine.discount = paidLine.price;
        paidLine.tot_disc = JsonText::number(
            offerWhole(paidLine.qty) * offerNumber(withoutTax ? paidLine.price_without_tax : paidLine.price));
        given.append(paidLine);
    }
    // Without offer text and discount the dish is billed like an ordinary line. Its group id and
    // add time stay, so sameGroup still links it to the lines now given away.
    freeLine.offer = QString();
    freeLine.tot_disc = u"0"_qs;
    freeLine.discount = QString();
    freeLine.max_qty = QString();

    replaceOffer(offerPos, given.first(), given.first().bogoId.value_or(QString()));
    for (qsizetype i = 1; i < given.size(); ++i)
        appendOffer(given.at(i), given.at(i).bogoId.value_or(QString()));
    const int first = paid.first();
    AppConst::dishorederlist[first] = freeLine;
    // The dish at this place has changed, so its id in the parallel list must change with it.
    if (first < AppConst::selidlist.size())
        AppConst::selidlist[first] = freeLine.dishid.value_or(QString()).toInt();
    for (qsizetype i = paid.size() - 1; i >= 1; --i) {
        const int pos = paid.at(i);
        AppConst::dishorederlist.removeAt(pos);
        if (pos < AppConst::selidlist.size())
            AppConst::selidlist.removeAt(pos);
    }
    refreshCart();
}

QCoro::Task<void> OfferHelper::updateQtyItem(int position)
{
    if (position < 0 || position >= AppConst::dishorederlist.size()) {
        refreshCart();
        co_return;
    }
    // Must be a copy: updateOfferNew may clear the group id on the cart lines, while the loop
    // below still compares the remaining offer lines with it.
    const DishOrderPojo line = AppConst::dishorederlist.at(position);
    // A line outside any group may have just completed an offer, so it is looked up as if newly
    // added.
    if (!JsonText::filled(line.bogoId)) {
        co_await getOffer(position);
        co_return;
    }
    // The sets are counted over the whole group, so two lines of one unit each count the same as
    // one line of two.
    int paid = 0;
    for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist))
        if (sameGroup(l, line))
            paid += offerWhole(l.qty);
    // Backwards, because updateOfferNew may remove the entry at i, which would shift the ones
    // after it.
    for (int i = int(offerItemList.size()) - 1; i >= 0; --i) {
        const DishOrderPojo offerLine = offerItemList.at(i);
        if (sameGroup(offerLine, line))
            updateOfferNew(offerLine, paid, i, offerWhole(offerLine.max_qty));
    }
    refreshCart();
}

void OfferHelper::updateOfferNew(DishOrderPojo line, int paidQty, int position, int perSet)
{
    // The set size is read from the offer text stored on the line. With size 2, 1 free unit per
    // set and a unit price of 40, 5 paid units give 2 free units and a discount of 80; 1 paid unit
    // gives none and the line is dropped.
    const int setSize = offerSetSize(line.offer);
    const int sets = setSize > 0 ? paidQty / setSize : 0;
    const int q = perSet * sets;
    if (q > 0) {
        // The same base the line was given its discount on when it was added.
        const double unit = discountWithoutTax() ? offerNumber(line.price_without_tax) : offerNumber(line.priceperdish);
        line.qty = QString::number(q);
        line.tot_disc = PrintFormat::money(q * unit);
        replaceOffer(position, line, offerIds.value(position, line.bogoId.value_or(QString())));
        return;
    }
    removeOfferAt(position);
    // The cart lines are released from the group, so the next quantity change sends them through
    // getOffer again.
    for (DishOrderPojo &cartLine : AppConst::dishorederlist)
        if (sameGroup(cartLine, line))
            cartLine.bogoId = std::nullopt;
    refreshCart();
}

QCoro::Task<void> OfferHelper::removeItem(int position)
{
    if (position < 0 || position >= AppConst::dishorederlist.size()) {
        refreshCart();
        co_return;
    }
    const DishOrderPojo line = AppConst::dishorederlist.takeAt(position);
    if (position < AppConst::selidlist.size())
        AppConst::selidlist.removeAt(position);
    if (JsonText::filled(line.bogoId)) {
        // If the group still has a cart line, recounting from that line is enough, since
        // updateQtyItem sums the whole group. Otherwise the last paid line is gone and the offer
        // lines must go too.
        const auto rest = std::find_if(AppConst::dishorederlist.cbegin(), AppConst::dishorederlist.cend(),
            [&line](const DishOrderPojo &l) { return sameGroup(l, line); });
        if (rest != AppConst::dishorederlist.cend()) {
            co_await updateQtyItem(int(rest - AppConst::dishorederlist.cbegin()));
            refreshCart();
            co_return;
        }
        const QString groupId = *line.bogoId;
        // A single entry with this id can be removed by its index. With several, the same offer
        // may have been applied at different times, so only those with the matching add time go.
        if (offerIds.count(groupId) == 1) {
            removeOfferAt(int(offerIds.indexOf(groupId)));
        } else {
            for (int i = int(offerItemList.size()) - 1; i >= 0; --i)
                if (sameGroup(offerItemList.at(i), line))
                    removeOfferAt(i);
        }
    }
    refreshCart();
}

void OfferHelper::addReeloOfferItems(const QVariantMap &redemption)
{
    const QList<DiscountPojo> records = DBDiscount::getDiscountByType();
    if (records.isEmpty())
        return;
    DiscountPojo record = records.first();
    // The backup must be taken before any unit moves, because revertReeloItems restores the cart
    // and the dish ids from it rather than undoing each move.
    AppConst::tempItemList.clear();
    for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist))
        AppConst::tempItemList.append(DishOrderPojo::setData(l));
    AppConst::tempIdList = AppConst::selidlist;

    const bool withoutTax = KeyConst::retriveVal(SettingKey::DiscountPriceWithoutTax);
    const QString kind = redemption.value(u"discount_type"_qs).toString();
    const double value = redemption.value(u"discount_value"_qs).toDouble();
    double percent = 0;
    double amount = 0;
    // Any other kind leaves percent and amount at 0: the units still move, but with a discount of
    // 0.
    if (kind == u"percentage"_qs) {
        percent = value;
        record.discountType = u"percentage"_qs;
        record.discountPercentage = JsonText::number(value);
    } else if (kind == u"fixed"_qs) {
        amount = value;
        record.discountType = u"amount"_qs;
        record.discountAmt = JsonText::number(value);
    }
    const QString offerText = JsonText::fromStd(record.toJson().dump());

    const auto unitOf = [withoutTax](const DishOrderPojo &l) {
        double u = offerNumber(withoutTax ? l.price_without_tax : l.price);
        const int qty = offerWhole(l.qty);
        // Only a line with isnew set to false holds totals: 150 for 3 units gives a unit price of
        // 50. An absent flag counts as new, and its price is used as it is.
        if (!l.isnew.value_or(true) && qty != 0)
            u /= qty;
        return u;
    };
    const auto discountFor = [&](const DishOrderPojo &l, int k) {
        const double u = unitOf(l);
        // A fixed amount applies per unit and is capped at the unit price: with 30 off, 2 units at
        // 20 give 40 and 2 units at 50 give 60. At 10 percent, 2 units at 50 give 10.
        if (amount > 0)
            return u <= amount ? k * u : k * amount;
        if (percent > 0)
            return percent * u / 100 * k;
        return 0.0;
    };
    // k units of the cart line at pos go to the offer lines; the rest stays.
    const auto give = [&](int pos, int k, const QString &groupId) {
        DishOrderPojo line = AppConst::dishorederlist.at(pos);
        const int qty = offerWhole(line.qty);
        DishOrderPojo moved = line;
        moved.tot_disc = JsonText::number(discountFor(line, k));
        moved.offer = offerText;
        moved.bogoId = groupId;
        // The result tells the caller whether the line is still in the cart: false when it moved
        // whole and later positions shift down, true when it was split in place.
        if (k == qty) {
            AppConst::dishorederlist.removeAt(pos);
            if (pos < AppConst::selidlist.size())
                AppConst::selidlist.removeAt(pos);
            appendOffer(moved, groupId);
            return false;
        }
        DishOrderPojo kept = line;
        kept.qty = QString::number(qty - k);
        kept.offer = QString();
        kept.tot_disc = QString();
        moved.qty = QString::number(k);
        // A line read back from a table order holds totals: each part keeps its own share.
        if (!line.isnew.value_or(true) && qty != 0) {
            // For a line of 3 units totalling 150, giving 1 away leaves 100 on the kept part and
            // puts 50 on the moved one.
            const auto share
                = [qty](const OptText &t, int units) { return JsonText::number(offerNumber(t) / qty * units); };
            kept.price = share(line.price, qty - k);
            kept.price_without_tax = share(line.price_without_tax, qty - k);
            moved.price = share(line.price, k);
            moved.price_without_tax = share(line.price_without_tax, k);
        }
        AppConst::dishorederlist[pos] = kept;
        appendOffer(moved, groupId);
        return true;
    };

    const QVariantList products = redemption.value(u"products"_qs).toList();
    for (const QVariant &p : products) {
        const QVariantMap product = p.toMap();
        const QString dishId = product.value(u"_id"_qs).toString().trimmed();
        int left = offerWhole(OptText(product.value(u"quantity"_qs).toString()));
        // Starts with the discount record's id and an underscore, the prefix by which
        // revertReeloItems recognises coupon lines.
        const QString groupId = record.id.value_or(QString()) + u'_' + dishId;
        QList<int> lines;
        for (int i = 0; i < AppConst::dishorederlist.size(); ++i)
            if (AppConst::dishorederlist.at(i).dishid.value_or(QString()).trimmed() == dishId)
                lines.append(i);
        // A single matching line gives its units only if it covers the whole quantity; several
        // lines are used up in cart order until nothing is left to give.
        if (lines.size() == 1) {
            if (left > 0 && offerWhole(AppConst::dishorederlist.at(lines.first()).qty) >= left)
                give(lines.first(), left, groupId);
            continue;
        }
        int removed = 0; // lines moved whole shift the later positions
        for (int pos : std::as_const(lines)) {
            if (left <= 0)
                break;
            // For a quantity of 3 and lines of 2 units at positions 1 and 4, the first moves
            // whole, so the second is now at 3 and is split into 1 moved and 1 kept.
            const int at = pos - removed;
            const int k = std::min(offerWhole(AppConst::dishorederlist.at(at).qty), left);
            if (k <= 0)
                continue;
            if (!give(at, k, groupId))
                ++removed;
            left -= k;
        }
    }
}

void OfferHelper::revertReeloItems()
{
    const QList<DiscountPojo> records = DBDiscount::getDiscountByType();
    if (offerItemList.isEmpty() || records.isEmpty())
        return;
    const QString prefix = records.first().id.value_or(QString()) + u'_';
    // Without a coupon line among the offers the backup does not belong to this cart, and
    // restoring it would overwrite the current lines.
    if (std::none_of(
            offerIds.cbegin(), offerIds.cend(), [&prefix](const QString &id) { return id.startsWith(prefix); }))
        return;
    // Only coupon entries go, from the back so that the indexes still to visit stay valid; free
    // lines of other offers remain.
    for (int i = int(offerIds.size()) - 1; i >= 0; --i)
        if (offerIds.at(i).startsWith(prefix))
            removeOfferAt(i);
    // The cart is replaced as a whole, so changes made to it after the coupon was applied are
    // dropped as well.
    AppConst::dishorederlist = AppConst::tempItemList;
    AppConst::selidlist = AppConst::tempIdList;
}
