/*
 * Holds what the line editor is editing, apart from any widget. setData() fills the fields from
 * the cart line, the catalog dish and the settings, and must run before the rest is used. The
 * setters then change those fields, and for a weighed line they keep weight and amount in step
 * through weCal(). built() composes a fresh line from the catalog dish plus the fields, without
 * touching the cart. save() checks the input, calls built() and puts the result in the slot the
 * line came from.
 */
#include "lineedit/UpdateDishState.h"

#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "catalog/DBModifier.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "lineedit/CartScreen.h"
#include "lineedit/LineQty.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

// Only the exact text "true" counts as on; a missing value, "True" or "1" is off.
bool editorFlagOn(const OptText &t)
{
    return t.value_or(QString()) == u"true";
}

// A typed or stored number; empty, "." or no number gives none.
std::optional<double> editorNumber(const OptText &t)
{
    if (!JsonText::filled(t) || *t == u".")
        return std::nullopt;
    const auto v = PrintFormat::parseNumber(*t);
    // Infinity and NaN count as no number too, since callers cast the result to integers and
    // calculate with it.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

// Here a missing number and a real 0 look the same. Where the difference matters, as in
// openPrice(), editorNumber() is asked directly.
double editorNumberOr0(const OptText &t)
{
    return editorNumber(t).value_or(0);
}

} // namespace

UpdateDishState::UpdateDishState(DishOrderPojo line, int index, bool isOffer)
    : m_line(std::move(line))
    , m_index(index)
    , m_isOffer(isOffer)
{
    m_outlet.loadIds();
}

// Decided by the edited line's own sold_by rather than the catalog's, so it can be asked before
// the dish has been looked up.
bool UpdateDishState::weighed() const
{
    return m_line.sold_by.value_or(QString()) == u"weight";
}

bool UpdateDishState::offersName() const
{
    return editorFlagOn(m_dish.allowOpenDishName);
}

bool UpdateDishState::offersPrice() const
{
    return !m_isOffer && editorFlagOn(m_line.allow_open_price);
}

bool UpdateDishState::showsCombo() const
{
    return editorFlagOn(m_line.comboflag);
}

bool UpdateDishState::showsPackage() const
{
    return editorFlagOn(m_line.packageflag);
}

bool UpdateDishState::showsGroups() const
{
    return editorFlagOn(m_line.preflag) && !m_options.groups().isEmpty();
}

// discountStep() asks this as well as the display: a percentage or amount entered earlier is not
// applied while one of these conditions hides the section.
bool UpdateDishState::showsDiscount() const
{
    return m_dishFound && !complimentary && !dorven && itemDiscountAllowed && !JsonText::filled(m_line.offer)
        && !m_isOffer;
}

bool UpdateDishState::showsComplimentary() const
{
    return m_dishFound && !dorven && !weighed() && !m_isOffer;
}

// preflag must be exactly "false"; a line without the flag shows no title price.
bool UpdateDishState::showsTitlePrice() const
{
    return !weighed() && m_line.preflag.value_or(QString()) == u"false";
}

// Reads the unit price from the line as it was opened, so a price typed in the editor does not
// change it; only the complimentary switch does.
QString UpdateDishState::titlePrice() const
{
    if (complimentary)
        return PrintFormat::setFormat(QStringLiteral("0"));
    const OptText &unit = showPriceWt ? m_line.priceper_without_tax : m_line.priceperdish;
    return PrintFormat::setFormat(unit.value_or(QString()));
}

void UpdateDishState::setData()
{
    const QString customText = tr_("custom").toUpper();
    // The guard keeps a second call from adding the custom chip twice.
    if (!chips.contains(customText))
        chips.append(customText);
    itemDiscountAllowed = KeyConst::retriveVal(SettingKey::ItemDiscount);
    discountOnPriceWt = KeyConst::retriveVal(SettingKey::DiscountPriceWithoutTax);
    dorven = m_outlet.checkdorven();

    const QString dishId = m_line.dishid.value_or(QString());
    // When the lookup fails, m_dishFound stays false, which hides the discount and complimentary
    // parts and makes save() refuse.
    if (std::optional<DishPojo> d = DBDishes::getDishData(dishId)) {
        m_dish = std::move(*d);
        m_dishFound = true;
    } else {
        qWarning().noquote() << "line editor: dish" << dishId << "is no longer in the catalog";
    }
    // Read first: the open-price field is filled by the tax flag.
    m_tax = DishOptions::TaxBasis::lastFlag(m_dish.taxData);

    // The conversion to qint64 drops the fraction before the floor of 1 applies: "2.7" gives 2,
    // while "0.4" becomes 0 and then 1. A missing quantity gives 1.
    qty = QString::number(std::max<qint64>(1, editorNumber(m_line.qty).value_or(1)));

    if (!m_isOffer && editorFlagOn(m_dish.allowOpenPrice)) {
        if (weighed()) {
            // The field is read through the tax flag on every computation: filled by the flag, an
            // unchanged save keeps the unit price whether the tax is added or included.
            price = m_tax.flag == u"0" ? m_line.priceper_without_tax.value_or(QString())
                                       : m_line.priceperdish.value_or(QString());
        } else if (m_tax.flag == u"0") {
            // The field is read as a price before tax when the tax is added: an unchanged save
            // keeps the price.
            price = m_line.price_without_tax.value_or(m_line.price.value_or(QString()));
        } else {
            price = m_line.price.value_or(QString());
        }
    }
    if (offersName() && JsonText::filled(m_line.changename))
        name = *m_line.changename;

    if (!weighed() && editorFlagOn(m_line.preflag))
        loadOptions();
    loadComments();
    // Needs the chips, including the custom one added above, because a stored percentage is
    // matched against them.
    restoreDiscount();
    // There is no stored flag to read here, so it is inferred: a dish at 12 in the catalog whose
    // line costs 0 is complimentary, while a dish priced 0 in the catalog is not.
    complimentary = editorNumberOr0(m_dish.price) != 0 && editorNumberOr0(m_line.price) == 0;
    // Comes last because weCal() reads the price field filled above.
    if (weighed()) {
        m_weighed = WeighedLine(m_dish);
        m_weighed.load(m_line);
        amountText = JsonText::number(showPriceWt ? m_weighed.priceWt() : m_weighed.price());
        weightText = JsonText::number(m_weighed.weight());
        weCal();
    }
}

// Keeps the two texts in step in the direction weightMode sets: a typed weight yields the amount,
// a typed amount yields the weight. It assigns the fields directly, not through the setters, so it
// does not call itself again. On an offer line the open price is passed as empty.
void UpdateDishState::weCal()
{
    if (!weighed())
        return;
    const QString open = m_isOffer ? QString() : price;
    const QString used = m_weighed.weCal(weightMode, weightText, amountText, open);
    if (weightMode)
        amountText = m_weighed.amountText(showPriceWt);
    else
        weightText = used;
}

// Only switches which field drives the other; nothing is recalculated until the next weCal().
void UpdateDishState::setWeightMode(bool on)
{
    weightMode = on;
}

void UpdateDishState::setWeightText(const QString &text)
{
    // Text that weCal() wrote itself may come back through here; stopping on equal text keeps such
    // an echo from starting another calculation.
    if (text == weightText)
        return;
    weightText = text;
    weCal();
}

void UpdateDishState::setAmountText(const QString &text)
{
    if (text == amountText)
        return;
    amountText = text;
    weCal();
}

void UpdateDishState::setPrice(const QString &text)
{
    price = text;
    weCal();
}

bool UpdateDishState::usedUnitCurrent() const
{
    return m_weighed.twoUnits() && m_weighed.unitId() == m_dish.usedUnitId.value_or(QString());
}

// The weight and amount texts depend on the unit, so the one that is not driving is worked out
// again after the switch.
void UpdateDishState::chooseUnit(bool used)
{
    if (used == usedUnitCurrent())
        return;
    used ? m_weighed.setUsedUnit() : m_weighed.setPurchaseUnit();
    weCal();
}

// Marks the line's earlier choices on the catalog's current options, then hands both lists to
// m_options. The line's records come first; the plain id list in prefid is used only when there
// are none.
void UpdateDishState::loadOptions()
{
    QList<ModifierCat> groups = m_dish.modifierCat;
    if (groups.isEmpty())
        groups = DBModifier::getModifierList(m_dish.dishid.value_or(QString()));
    QList<Pre> opts = m_dish.pre;
    const auto choose = [&](const QString &id, int count) {
        auto o
            = std::find_if(opts.begin(), opts.end(), [&](const Pre &p) { return p.preid.value_or(QString()) == id; });
        // An option that is no longer in the catalog is skipped, so the rebuilt line will not
        // contain it.
        if (o == opts.end())
            return;
        o->selected = true;
        o->selectedQty = count;
        for (ModifierCat &g : groups)
            if (g.catId.value_or(QString()) == o->pretype.value_or(QString())) {
                // Counts the option once for its group, whatever its quantity.
                ++g.picked;
                break;
            }
    };
    const double lineQty = editorNumber(m_line.qty).value_or(1);
    const QList<VarPojo> records = m_line.varPojoList.value_or(QList<VarPojo>());
    if (!records.isEmpty()) {
        for (const VarPojo &v : records) {
            const std::optional<double> q = editorNumber(v.quantity);
            // std::round takes halves away from zero.
            const int count = q && lineQty != 0 ? int(std::round(*q / lineQty)) : 0;
            choose(v.id.value_or(QString()), count);
        }
    } else if (JsonText::filled(m_line.prefid)) {
        // prefid carries ids without quantities, so each counts as one.
        for (const QString &id : m_line.prefid->split(u','))
            choose(id, 1);
    }
    m_options = DishOptions(groups, opts);
}

// Splits the stored comment back into typed note and preset comments, undoing the join in built().
// With no preset comments in the catalog, or no ids on the line, the whole text stays in the note.
void UpdateDishState::loadComments()
{
    hasComments = DBItemComment::getCount() > 0;
    note = m_line.dish_comment.value_or(QString());
    const QString ids = m_line.cmt_ids.value_or(QString());
    if (hasComments && !ids.isEmpty()) {
        // With "no salt,spicy" stored and "spicy" as the names, removal leaves "no salt," and the
        // chop below takes off the comma.
        const QString names = DBItemComment::getComments(ids);
        commentLabel = tr_("selected_comment") + u": "_qs + names;
        if (!names.isEmpty())
            note.remove(names);
        if (note.endsWith(u','))
            note.chop(1);
        comments = DBItemComment::getList(ids.split(u','));
    } else if (hasComments) {
        comments = DBItemComment::getList({});
    }
}

// Turns the stored discount back into a choice. A whole percentage with a chip of its own selects
// that chip; others, such as 12.5, become an amount per dish. A percentage of 0 selects nothing,
// which is also what discountStep() stores for the catalog's own discount.
void UpdateDishState::restoreDiscount()
{
    const std::optional<double> d = editorNumber(m_line.discper);
    if (!d || *d == 0)
        return;
    const QString whole = QString::number(qint64(*d));
    if (std::trunc(*d) == *d && std::abs(*d) < 1e15 && chips.contains(whole)) {
        chosenChip = whole;
        custom = chosenChip == customChip();
        discKind = QStringLiteral("per");
        return;
    }
    discKind = QStringLiteral("amount");
    // tot_disc covers the whole line, so 6 on a line of 3 shows as 2. The floor of 1 prevents a
    // division by zero.
    const double lineQty = std::max<qint64>(1, qint64(editorNumber(m_line.qty).value_or(1)));
    discAmount = JsonText::number(editorNumberOr0(m_line.tot_disc) / lineQty);
}

qint64 UpdateDishState::wholeQty() const
{
    return LineQty::whole(qty);
}

void UpdateDishState::plus()
{
    qty = LineQty::plus(qty);
}

void UpdateDishState::minus()
{
    qty = LineQty::minus(qty);
}

// Takes only whole numbers from 1 to 1e15, a range in which a double holds each whole number
// exactly. Other input, such as "2.5", "0" or empty text, leaves the quantity as it was.
void UpdateDishState::setQty(const QString &text)
{
    const auto v = PrintFormat::parseNumber(text.trimmed());
    if (v && std::isfinite(*v) && *v >= 1 && *v <= 1e15 && std::trunc(*v) == *v)
        qty = QString::number(qint64(*v));
}

std::optional<QString> UpdateDishState::selPre(const QString &preid, int maximum)
{
    return m_options.selPre(preid, maximum);
}

// built() reads the selected marks in the list; selcmt serves the label alone.
void UpdateDishState::takeComments(QList<ItemCmtPojo> list, const QString &selcmt)
{
    comments = std::move(list);
    commentLabel = selcmt.isEmpty() ? tr_("txt_comment") : tr_("selected_comment") + u": "_qs + selcmt;
}

// The chip and the amount are kept, so switching back finds them again; discountStep() reads only
// the kind chosen here.
void UpdateDishState::chooseKind(const QString &kind)
{
    discKind = kind;
}

void UpdateDishState::chooseChip(const QString &chip)
{
    if (chip == chosenChip && !custom)
        return;
    chosenChip = chip;
    // With the custom chip, discountStep() takes the percentage from discPer instead of the chip's
    // text.
    custom = chip == customChip();
}

bool UpdateDishState::capsAmount() const
{
    return m_line.sold_by.value_or(QString()) == u"each" && m_line.preflag.value_or(QString()) == u"false";
}

// Returns the text the field should now hold. With a cap of 8, "10" comes back as "8", while "5"
// or a half-typed "." is returned as typed. Lines without a cap here are still limited to the
// price in discountStep().
QString UpdateDishState::typeAmount(const QString &text)
{
    discAmount = text;
    if (!capsAmount())
        return discAmount;
    const std::optional<double> t = editorNumber(text);
    if (!t)
        return discAmount;
    double cap = editorNumberOr0(m_line.price);
    // A readable open price replaces the line's old price as the cap.
    if (editorFlagOn(m_dish.allowOpenPrice))
        if (const std::optional<double> open = editorNumber(price))
            cap = *open;
    if (*t > cap)
        discAmount = JsonText::number(cap);
    return discAmount;
}

// None means the catalog price applies, whereas a typed "0" is a real price of zero.
std::optional<double> UpdateDishState::openPrice() const
{
    if (m_isOffer || !editorFlagOn(m_dish.allowOpenPrice))
        return std::nullopt;
    return editorNumber(price);
}

// Must run after d has its prices, which it reads as the base. The first that applies wins:
// complimentary, percentage, typed amount, then the catalog's own discount. tot_disc is for the
// whole line, discper a percentage.
void UpdateDishState::discountStep(DishOrderPojo &d, qint64 count) const
{
    double u = 0;
    double t = 0;
    if (!complimentary && showsDiscount()) {
        if (discKind == u"per" && !chosenChip.isEmpty()) {
            u = custom ? editorNumberOr0(discPer) : editorNumberOr0(chosenChip);
            // More than the whole price is no discount a cashier means.
            u = std::min(u, 100.0);
        } else if (discKind == u"amount") {
            if (const std::optional<double> typed = editorNumber(discAmount))
                t = std::min(*typed, editorNumberOr0(d.price));
        }
    }
    const double base = discountOnPriceWt ? editorNumberOr0(d.price_without_tax) : editorNumberOr0(d.price);
    const double n = double(count);
    if (complimentary) {
        // With the price stored as 0, setData() recognises the line as complimentary when it is
        // opened again.
        for (OptText *f : {&d.tax_amt, &d.price, &d.price_without_tax, &d.discper, &d.tot_disc})
            *f = QStringLiteral("0");
    } else if (u > 0) {
        d.discper = JsonText::number(u);
        // At 10 per cent on a base of 8 with 3 dishes: 3 * (10 * 8 / 100) = 2.4.
        d.tot_disc = PrintFormat::setFormat(JsonText::number(n * (u * base / 100)));
    } else if (t > 0) {
        // An amount of 2 on a base of 8 with 3 dishes gives a total of 6 and 25 per cent; a base
        // of 0 gives 0 per cent rather than a division by zero.
        d.tot_disc = PrintFormat::setFormat(JsonText::number(n * t));
        d.discper = JsonText::number(base != 0 ? t * 100 / base : 0);
    } else if (JsonText::filled(m_dish.discountAmount)) {
        const double perUnit = editorNumberOr0(m_dish.discountAmount);
        // Capped at the line's base: 10 off each of 2 dishes with a base of 8 gives 16, not 20.
        d.tot_disc = PrintFormat::setFormat(JsonText::number(std::min(n * perUnit, n * base)));
        d.discper = QStringLiteral("0");
    }
}

DishOrderPojo UpdateDishState::built() const
{
    const qint64 count = wholeQty();
    // The dish's own fields as the catalog has them now; prices, options, comment and discount
    // follow from the editor.
    DishOrderPojo d = DishOrderPojo::setData(m_dish);
    d.qty = QString::number(count);
    // Cleared first, so a dish without option groups ends up with neither; the group branch below
    // fills them again.
    d.prefid = std::nullopt;
    d.prenm = std::nullopt;

    QString comment = note;
    QStringList ids;
    for (const ItemCmtPojo &c : comments) {
        if (!c.selected)
            continue;
        ids.append(c.id.value_or(QString()));
        // The comma goes in only after existing text: an empty note with "spicy" selected gives
        // "spicy", not ",spicy".
        if (!comment.isEmpty())
            comment += u',';
        comment += c.comment.value_or(QString());
    }
    d.dish_comment = comment;
    d.cmt_ids = ids.join(u',');

    const DishOptions::UnitPrice dishUnit {
        editorNumberOr0(m_dish.price), editorNumberOr0(m_dish.priceWithoutTax), editorNumberOr0(m_dish.taxAmt)};
    const bool hasGroups = editorFlagOn(m_dish.preflag);
    const std::optional<double> open = openPrice();
    DishOptions::UnitPrice unit = open ? m_options.unitPrice(dishUnit, m_tax, open) : dishUnit;
    if (hasGroups) {
        const QList<VarPojo> chosen = m_options.chosen(count, m_tax);
        d.varPojoList = chosen;
        d.prefid = m_options.prefid();
        d.prenm = DishOptions::prenm(chosen);
        unit = m_options.unitPrice(dishUnit, m_tax, open);
        d.pre = m_options.options();
    }
    // A weighed line carries no options, and its figures come from m_weighed instead of the unit
    // price worked out above.
    if (m_dish.soldBy.value_or(QString()) == u"weight") {
        d.pre = std::nullopt;
        d.varPojoList = std::nullopt;
        m_weighed.fillSaved(d);
    } else {
        d.price = JsonText::number(unit.price);
        d.price_without_tax = JsonText::number(unit.priceWt);
        d.tax_amt = JsonText::number(unit.tax);
        // Otherwise the per-dish prices stay as DishOrderPojo::setData() left them.
        if (open || (hasGroups && m_options.hasSingle())) {
            d.priceperdish = JsonText::number(unit.price);
            d.priceper_without_tax = JsonText::number(unit.priceWt);
        }
    }

    discountStep(d, count);

    d.tot_tax = JsonText::number(m_tax.rateSum);
    if (offersName())
        d.changename = name;
    d.discount = m_dish.discountAmount.value_or(QString());

    // Stands after discountStep() on purpose: an offer line keeps the discount it came with,
    // overwriting what that step set.
    if (m_isOffer) {
        d.discper = m_line.discper;
        d.tot_disc = m_line.tot_disc;
        d.max_qty = m_line.max_qty;
        d.offer = m_line.offer;
    }
    // A delivery order being changed posts a line without its service id as a new one; the offer
    // engine finds paid and free lines by their group and add time.
    d.orderdetailid = m_line.orderdetailid;
    d.bogoId = m_line.bogoId;
    d.oi_time = m_line.oi_time;
    d.cusinenm = m_line.cusinenm;
    return d;
}

// Nothing is written until all checks pass. A refusal the cashier can act on carries a message; a
// vanished slot is only logged, so saved is false with an empty message.
UpdateDishState::SaveResult UpdateDishState::save()
{
    SaveResult r;
    if (!m_dishFound) {
        r.message = tr_("item_not_in_menu");
        return r;
    }
    if (m_dish.soldBy.value_or(QString()) == u"weight" && m_weighed.weight() == 0) {
        r.message = tr_("txt_fill_data");
        return r;
    }
    if (editorFlagOn(m_dish.preflag)) {
        const QString missing = m_options.missingMinimum();
        if (!missing.isEmpty()) {
            r.message = tr_("plz_select_from") + u' ' + missing;
            return r;
        }
    }
    const DishOrderPojo d = built();
    if (!m_isOffer) {
        // The index was taken when the editor opened and the list may have shrunk since, so it is
        // checked before the write.
        if (m_index < 0 || m_index >= AppConst::dishorederlist.size()) {
            qWarning().noquote() << "line editor: cart line" << m_index << "is gone; nothing saved";
            return r;
        }
        AppConst::dishorederlist[m_index] = d;
    } else if (m_index >= 0 && m_index < AppConst::offerItemList.size()) {
        // An offer line with a valid index is replaced in its list; with an index such as -1 it
        // goes to the current order screen as the coupon item.
        AppConst::offerItemList[m_index] = d;
    } else if (CartScreen *screen = CartScreen::current()) {
        screen->setCouponItem(d);
    } else {
        qWarning().noquote() << "line editor: no order screen to take the coupon line";
        return r;
    }
    r.saved = true;
    return r;
}
