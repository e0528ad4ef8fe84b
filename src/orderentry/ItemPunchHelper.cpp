/*
 * Carries a dish from a tap or a scan through the refusals, then through the dialog its kind
 * needs, and ends with a line in AppConst::dishorederlist. Whichever way a line is added or
 * changed, refreshCart then totals the cart and starts the offer engine, and modifyItem may take
 * the tax off again. The punch in progress is kept in members such as m_dish and m_context, which
 * are read again after each dialog closes, so one helper handles one punch at a time.
 * AppConst::selidlist holds the dish ids beside the cart and has to grow with it, since the
 * merging of equal dishes looks there first.
 */
#include "orderentry/ItemPunchHelper.h"

#include "catalog/DBDishes.h"
#include "catalog/DBModifier.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "core/checkconnection.h"
#include "lineedit/LineQty.h"
#include "orderentry/ItemHelper.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/OpeningBalance.h"
#include "signin/waiterAPI.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QDebug>
#include <algorithm>
#include <memory>

namespace {

ItemPunchHelper::Dialogs &punchDialogs()
{
    // One set of dialogs serves every helper; it is created empty on first use and replaced as a
    // whole by setDialogs.
    static ItemPunchHelper::Dialogs d;
    return d;
}

bool punchFilled(const OptText &t)
{
    return t && !t->isEmpty();
}

// Missing, empty or unreadable text counts as 0, so the sums below need no check of their own.
double punchNumber(const OptText &t)
{
    return t.value_or(QString()).toDouble();
}

// Appointments take services only: the message that refuses any other dish, or none.
std::optional<QString> appointmentRefusal(const DishPojo &dish)
{
    // A dish without an item type passes, as does any dish outside an appointment.
    if (!OrderValues::isAppointment || !dish.itemType || *dish.itemType == u"service"_qs)
        return std::nullopt;
    return *dish.itemType == u"package"_qs ? tr_("no_add_package_alert_msg") : tr_("not_allow_item_add_appointment");
}

int lastCartIndex()
{
    // Gives -1 for an empty cart, an index that ItemHelper::modifyItem ignores.
    return int(AppConst::dishorederlist.size()) - 1;
}

// The offer engine's step for a cart change; the engine lives until its step ends (the choice
// dialog may keep it waiting).
QCoro::Task<void> offerCue(std::shared_ptr<OfferHelper> engine, int position, QString kind)
{
    if (kind == u"add"_qs)
        co_await engine->getOffer(position);
    else if (kind == u"remove"_qs)
        co_await engine->removeItem(position);
    else
        co_await engine->updateQtyItem(position);
}

} // namespace

void ItemPunchHelper::setDialogs(Dialogs dialogs)
{
    punchDialogs() = std::move(dialogs);
}

const ItemPunchHelper::Dialogs &ItemPunchHelper::dialogs()
{
    return punchDialogs();
}

ItemPunchHelper::ItemPunchHelper()
{
    m_outletHelper.loadIds();
}

void ItemPunchHelper::unavailable()
{
    ApiResponse::showMsg(tr_("screen_not_available"));
}

bool ItemPunchHelper::discountWithoutTax()
{
    if (PlaceOrderState *s = PlaceOrderState::current())
        return s->provider().discountPriceWithoutTax();
    return KeyConst::retriveVal(SettingKey::DiscountPriceWithoutTax);
}

void ItemPunchHelper::closeSearch()
{
    // Clearing the flag matters because setDish and checkSoldType close the search and refreshCart
    // then does so again: a second pop would take away the screen underneath. The search callback
    // has no such flag and may run twice.
    if (m_isSearch) {
        PlaceOrderState *s = PlaceOrderState::current();
        if (Navigator *nav = s ? s->scope().navigator() : nullptr)
            nav->pop();
        m_isSearch = false;
    } else if (m_searchCtrl) {
        m_searchCtrl();
    }
}

QCoro::Task<void> ItemPunchHelper::dishClick(DishPojo dish, QWidget *context, PunchOptions options)
{
    PlaceOrderState *screen = PlaceOrderState::current();
    // A table bill already printed is closed to new lines unless the outlet allows changes.
    if (screen && !KeyConst::retriveVal(SettingKey::PrintUpdateDineinOrder) && screen->action == PlaceOrderState::DINEIN
        && screen->detail && screen->detail->receiptCnt > 0) {
        ApiResponse::showMsg(QStringLiteral("Not allow add new item"));
        co_return;
    }
    // The steps that follow take no dish or options as arguments but read these members, so they
    // are all replaced before the first wait.
    m_dish = std::move(dish);
    m_context = context;
    m_isSearch = options.isSearch;
    m_prefillVal = options.prefillVal;
    m_searchCtrl = std::move(options.searchCtrl);

    bool outOfStock = false;
    // Only a dish whose stock is tracked can run out. No catalog row or an empty stock text counts
    // as available, while "0" or "-2" counts as used up.
    if (m_dish.compositeItemTrackStock.value_or(QString()) == u"true"_qs) {
        const std::optional<QVariantMap> row = DBDishes::getItemById(m_dish.dishid.value_or(QString()));
        const QString stock = row ? row->value(QStringLiteral("currrentstock")).toString() : QString();
        outOfStock = !stock.isEmpty() && stock.toDouble() <= 0;
    }
    if (const std::optional<QString> refusal = appointmentRefusal(m_dish)) {
        ApiResponse::showMsg(*refusal);
        co_return;
    }
    // The checks go from cheap to costly: the appointment rule needs no dialog, the stock check
    // may ask the user, and the balance check may send a request. The first refusal ends the punch
    // with the cart untouched.
    if (outOfStock && !co_await stockAllows())
        co_return;
    if (!co_await balanceAllows())
        co_return;
    co_await checkSoldType();
}

// Runs only for a dish already found out of stock. Both settings on asks the user, LowStock alone
// refuses with a dialog, LowStockPunch alone lets the dish through, and neither refuses with a
// plain message.
QCoro::Task<bool> ItemPunchHelper::stockAllows()
{
    const bool lowstock = KeyConst::retriveVal(SettingKey::LowStock);
    const bool lowstockpunch = KeyConst::retriveVal(SettingKey::LowStockPunch);
    const Dialogs &d = dialogs();
    // The lambda is a coroutine that captures by reference, so it has to be awaited here, while
    // this frame and the lambda itself still exist.
    const auto refuse = [&]() -> QCoro::Task<void> {
        if (d.message)
            co_await d.message(m_context, tr_("low_stock"), tr_("out_of_stock"));
        else
            ApiResponse::showMsg(tr_("out_of_stock"));
    };
    // Tested before the settings, so a stock below 1 refuses the dish here even where
    // LowStockPunch would have let it through.
    if (m_outletHelper.checkdorven() && m_dish.inStock.value_or(QString()).toDouble() < 1) {
        co_await refuse();
        co_return false;
    }
    if (lowstock && lowstockpunch) {
        if (!d.question) {
            unavailable();
            co_return false;
        }
        const std::optional<bool> yes = co_await d.question(m_context, tr_("low_stock"), tr_("txt_want_add_item"));
        // A dismissed question counts as no.
        co_return yes.value_or(false);
    }
    if (lowstock) {
        co_await refuse();
        co_return false;
    }
    if (lowstockpunch)
        co_return true;
    ApiResponse::showMsg(tr_("out_of_stock"));
    co_return false;
}

QCoro::Task<bool> ItemPunchHelper::balanceAllows()
{
    // The day's balance is asked for only when the terminal is online, the cash drawer setting is
    // "on" and no balance id is saved yet. In the other cases the punch goes on without a request.
    if (!checkconnection::isConnection() || KeyConst::retriveString(SettingKey::CashDrawer) != u"on"_qs
        || !KeyConst::retriveString(SettingKey::DailyBalanceId).isEmpty())
        co_return true;
    const Json reply = co_await waiterAPI::dailybalanceInfo(m_context);
    const OpeningBalance::DayCheck day = OpeningBalance::readCheck(reply);
    // Without the answer the request function has already said why.
    if (day == OpeningBalance::DayCheck::Unknown)
        co_return false;
    if (day == OpeningBalance::DayCheck::NotOpened) {
        if (!dialogs().openingBalance) {
            unavailable();
            co_return false;
        }
        const std::optional<QVariant> closed = co_await dialogs().openingBalance(m_context);
        // Closing the dialog with anything but "added" stops the punch, as the day is then still
        // not opened.
        co_return closed && closed->toString() == u"added"_qs;
    }
    co_return true;
}

// Picks the route by the first test that matches: sold by weight, quantity given by a code,
// preflag, combo, then package or plain dish. The order matters, since a dish may meet several of
// these; one with a given quantity, for example, is placed without any dialog even when its
// preflag is "true".
QCoro::Task<void> ItemPunchHelper::checkSoldType()
{
    const Dialogs &d = dialogs();
    // A missing soldBy also leads to the weight dialog, because only the exact text "each" goes on
    // to the routes below.
    if (m_dish.soldBy.value_or(QString()) != u"each"_qs) {
        if (!d.weightDialog) {
            unavailable();
            co_return;
        }
        const std::optional<QVariant> closed = co_await d.weightDialog(m_context, m_dish, m_prefillVal, std::nullopt);
        if (closed && closed->toString() == u"added"_qs) {
            closeSearch();
            // The kind "added" matches no branch of refreshCart that starts the offer engine, so a
            // weighed line gets new totals but no offer step.
            refreshCart(lastCartIndex(), QStringLiteral("added"));
            modifyItem(lastCartIndex());
        }
        co_return;
    }
    // The dish handed in may be an incomplete or older copy, so the catalog's own data replaces it
    // before any price is used. A dish no longer found there ends the punch without a message.
    std::optional<DishPojo> fresh = DBDishes::getDishData(m_dish.dishid.value_or(QString()));
    if (!fresh)
        co_return;
    m_dish = *fresh;
    if (m_prefillVal) {
        co_await setDish(*m_prefillVal);
        co_return;
    }
    if (m_dish.preflag.value_or(QString()) == u"true"_qs) {
        // The modifier list is loaded only when the dish came without one, and before the dialog
        // receives the dish.
        if (m_dish.modifierCat.isEmpty())
            m_dish.modifierCat = DBModifier::getModifierList(m_dish.dishid.value_or(QString()));
        if (!d.dishDetail) {
            unavailable();
            co_return;
        }
        const std::optional<QVariant> closed = co_await d.dishDetail(m_context, m_dish, false);
        // The dialog has already appended its line, so the last index is the new one. A map
        // returned here is not used; detailToLine is the route that reads typed values.
        if (closed && closed->toString() == u"added"_qs) {
            closeSearch();
            refreshCart(lastCartIndex(), QStringLiteral("add"));
            modifyItem(lastCartIndex());
        }
        co_return;
    }
    if (m_dish.comboFlag.value_or(QString()) == u"true"_qs) {
        co_await detailToLine();
        co_return;
    }
    if (const std::optional<QString> refusal = appointmentRefusal(m_dish)) {
        ApiResponse::showMsg(*refusal);
        co_return;
    }
    // Inside an appointment the refusal above has already turned packages away, so the item type
    // needs testing only outside one. A package falls through to the detail dialog at the end.
    if (OrderValues::isAppointment || !m_dish.itemType || *m_dish.itemType != u"package"_qs) {
        // The quantity field shows when the setting asks for it or when the dish allows an open
        // name. The result stays in m_qtyDialog because setDish needs it to tell a total quantity
        // from one more unit.
        m_qtyDialog = KeyConst::retriveVal(SettingKey::QuantityDialog);
        if (!m_qtyDialog)
            m_qtyDialog = m_dish.allowOpenDishName.value_or(QString()) == u"true"_qs;
        // With neither a quantity nor a price to type, a tap adds one unit at once.
        if (!m_qtyDialog && m_dish.allowOpenPrice.value_or(QString()) != u"true"_qs) {
            co_await setDish(QStringLiteral("1"));
            co_return;
        }
        if (!d.customQtyPrice) {
            unavailable();
            co_return;
        }
        const std::optional<QVariantMap> map = co_await d.customQtyPrice(m_context, m_dish, m_qtyDialog, false);
        // A map without "qty" adds nothing. A missing "changeName" stays unset, and a missing
        // "changePrice" becomes an empty text, which setDish reads as no open price.
        if (map && map->contains(QStringLiteral("qty"))) {
            const OptText name = map->contains(QStringLiteral("changeName"))
                ? OptText(map->value(QStringLiteral("changeName")).toString())
                : std::nullopt;
            co_await setDish(map->value(QStringLiteral("qty")).toString(), name,
                map->value(QStringLiteral("changePrice")).toString());
        }
        co_return;
    }
    co_await detailToLine();
}

QCoro::Task<void> ItemPunchHelper::detailToLine()
{
    if (!dialogs().dishDetail) {
        unavailable();
        co_return;
    }
    const std::optional<QVariant> closed = co_await dialogs().dishDetail(m_context, m_dish, false);
    // Only a map builds a line here; a dismissed dialog or any other value leaves the cart alone.
    // With "qty" 2 and no "changePrice", setDish places two units at the catalog price.
    if (!closed || closed->typeId() != QMetaType::QVariantMap)
        co_return;
    const QVariantMap map = closed->toMap();
    co_await setDish(map.value(QStringLiteral("qty")).toString(), std::nullopt,
        map.value(QStringLiteral("changePrice")).toString(), map.value(QStringLiteral("note")).toString());
}

// Adds the current dish to the cart, either by raising a matching line or by appending a new one.
// Prices are worked out first, because the search for a matching line compares against the open
// price.
QCoro::Task<void> ItemPunchHelper::setDish(
    const QString &qty, OptText changeName, OptText changePrice, const QString &note)
{
    // The rates add up, so 5 and 5 give 10, while the flag is the one of the last tax in the list.
    // Both are used only to split an open price.
    double rateSum = 0;
    QString taxFlag;
    for (const TaxData &t : std::as_const(m_dish.taxData)) {
        rateSum += t.value.toDouble();
        taxFlag = t.taxAmount;
    }
    // A lone "." is what remains of an unfinished entry and counts as no price, but a typed "0" is
    // a real price of zero.
    const bool openPrice = punchFilled(changePrice) && *changePrice != u"."_qs;
    double unit = punchNumber(m_dish.price);
    double unitWt = punchNumber(m_dish.priceWithoutTax);
    double unitTax = punchNumber(m_dish.taxAmt);
    if (openPrice) {
        const QMap<QString, double> cal = PrintFormat::priceCal(taxFlag, rateSum, changePrice->toDouble());
        unit = cal.value(QStringLiteral("cal_price"));
        unitWt = cal.value(QStringLiteral("cal_price_without_tax"));
        unitTax = cal.value(QStringLiteral("cal_tax"));
    }
    // Lines that may differ in their choices, those with preflag or combo "true", are kept apart
    // even for the same dish, as is every line when the setting is on.
    const bool separate = KeyConst::retriveVal(SettingKey::SeparateItem)
        || m_dish.preflag.value_or(QString()) == u"true"_qs || m_dish.comboFlag.value_or(QString()) == u"true"_qs;
    const bool withoutTax = discountWithoutTax();
    const QString dishId = m_dish.dishid.value_or(QString());
    const bool hasDiscount = punchFilled(m_dish.discountAmount);
    const double discount = punchNumber(m_dish.discountAmount);

    QList<DishOrderPojo> &cart = AppConst::dishorederlist;
    // The id list spares the scan when the dish is not in the cart. An id missing from it would
    // make the next tap append a second line instead of raising the first.
    if (!separate && AppConst::selidlist.contains(dishId.toInt())) {
        int found = -1;
        int sameDish = 0;
        for (int i = 0; i < cart.size(); ++i) {
            const DishOrderPojo &line = cart.at(i);
            if (line.dishid.value_or(QString()) != dishId)
                continue;
            // Counting goes on after a match is found, because the discount step below needs to
            // know whether the dish has just one line.
            ++sameDish;
            if (found >= 0)
                continue;
            // A line can be raised only while it has no percentage discount and no orderdetailid.
            // Its name and price must also agree with what was typed, so a dish at an open price
            // of 80 does not join its line at 100.
            const bool candidate
                = (!punchFilled(line.discper) || line.discper->toDouble() == 0) && !punchFilled(line.orderdetailid);
            const bool otherName = punchFilled(changeName) && *changeName != line.changename.value_or(QString());
            const bool otherPrice = openPrice && line.price.value_or(QString()) != JsonText::number(unit);
            if (candidate && !otherName && !otherPrice)
                found = i;
        }
        if (found >= 0) {
            DishOrderPojo line = cart.at(found);
            // Starting from a line of 3, a plain tap gives 4, a code carrying 2 gives 5, and the
            // quantity dialog confirming 2 gives 2.
            const qint64 own = line.qty.value_or(QString()).toLongLong();
            // A cart code's quantity adds up like taps do; the quantity dialog sets it outright.
            const qint64 newQty = m_qtyDialog ? qty.toLongLong() : own + (m_prefillVal ? qty.toLongLong() : 1);
            // The work is done on a copy of the line, so stopping here leaves the cart as it was.
            if (LineQty::refusedShown(newQty))
                co_return;
            line.qty = QString::number(newQty);
            if (hasDiscount) {
                const double before = withoutTax ? punchNumber(line.price_without_tax) : punchNumber(line.price);
                // The discount cannot exceed the price: for 3 units at 10 with 12 off each, the
                // smaller of 36 and 30 is taken.
                line.tot_disc = PrintFormat::money(std::min(newQty * discount, newQty * before));
            }
            line.offer = m_dish.offers;
            line.price = JsonText::number(unit);
            line.price_without_tax = JsonText::number(unitWt);
            line.tax_amt = JsonText::number(unitTax);
            // The per-dish prices change only with an open price; otherwise the line keeps those
            // it was created with.
            if (openPrice) {
                line.priceperdish = JsonText::number(unit);
                line.priceper_without_tax = JsonText::number(unitWt);
            }
            // A matched line has no percentage or a zero one, so this only settles its text to "0"
            // and discards no real percentage.
            if (sameDish == 1 && hasDiscount)
                line.discper = QStringLiteral("0");
            // The changed copy goes back before refreshCart, which totals the cart and hands the
            // position to the offer engine.
            cart[found] = line;
            refreshCart(found, QStringLiteral("update"));
            // The catalog prices just written carry the tax again while it is taken off.
            modifyItem(found);
            co_return;
        }
    }

    // No line could be raised, so a fresh one starts from the catalog data and the typed values
    // are laid over it.
    DishOrderPojo line = DishOrderPojo::setData(m_dish);
    if (punchFilled(changeName))
        line.changename = changeName;
    line.qty = qty;
    line.dish_comment = note;
    if (openPrice) {
        line.priceperdish = JsonText::number(unit);
        line.priceper_without_tax = JsonText::number(unitWt);
    }
    line.price = JsonText::number(unit);
    line.price_without_tax = JsonText::number(unitWt);
    line.tax_amt = JsonText::number(unitTax);
    if (hasDiscount) {
        const double q = qty.toDouble();
        const double catalogPrice = withoutTax ? punchNumber(m_dish.priceWithoutTax) : punchNumber(m_dish.price);
        // Two units at 50 with 5 off each give 10; the cap is the catalog price, even when an open
        // price was typed.
        line.tot_disc = PrintFormat::money(std::min(q * discount, q * catalogPrice));
    }
    // The cart and the id list grow together, and both before refreshCart, as lastCartIndex has to
    // point at the new line.
    cart.append(line);
    AppConst::selidlist.append(dishId.toInt());
    closeSearch();
    refreshCart(lastCartIndex(), QStringLiteral("add"));
    modifyItem(lastCartIndex());
}

void ItemPunchHelper::modifyItem(int index)
{
    PlaceOrderState *s = PlaceOrderState::current();
    // The screen's switch decides whether to reprice, but ItemHelper::reprice goes by
    // OrderValues::taxRemoved. The two have to agree, or the line would get its taxed prices back
    // instead of losing the tax.
    if (s && s->removeTax)
        ItemHelper::modifyItem(index);
}

// Totals come first, so the offer engine starts on a counted cart. Its step is started but not
// awaited: it may still be running, for example behind a choice dialog, when this method returns.
void ItemPunchHelper::refreshCart(int position, const QString &kind)
{
    PlaceOrderState *s = PlaceOrderState::current();
    if (s)
        s->cal();
    if (kind == u"add"_qs) {
        // Each step gets an engine of its own, held by the shared pointer passed into the
        // coroutine, so this function can return while the step is still waiting.
        offerCue(std::make_shared<OfferHelper>(m_context), position, kind);
    } else if (kind == u"remove"_qs || kind == u"update"_qs) {
        if (s)
            s->cartLoading();
        offerCue(std::make_shared<OfferHelper>(m_context), position, kind);
    } else if (position == -1 && s) {
        // Reached with position -1 and a kind that matches none above, as updateCartItem sends for
        // an offer or coupon row.
        s->cartLoading();
    }
    closeSearch();
}

QCoro::Task<void> ItemPunchHelper::incQty(const DishOrderPojo &line, int position, QWidget *context)
{
    // A missing quantity reads as 0, so the first step makes it 1.
    co_await updateQty(context, line, position, line.qty.value_or(QString()).toInt() + 1);
}

QCoro::Task<void> ItemPunchHelper::decQty(const DishOrderPojo &line, int position, QWidget *context)
{
    m_context = context;
    const int qty = line.qty.value_or(QString()).toInt();
    if (qty <= 1) {
        // The line is not taken out here; the "remove" cue passes its position to
        // OfferHelper::removeItem.
        refreshCart(position, QStringLiteral("remove"));
        co_return;
    }
    co_await updateQty(context, line, position, qty - 1);
}

// Rewrites a copy of the line for the new quantity, then puts it back at its position. The old
// quantity has to stay in the line until the unit prices and option counts are worked out from it.
QCoro::Task<void> ItemPunchHelper::updateQty(QWidget *context, DishOrderPojo line, int position, int newQty)
{
    m_context = context;
    // The + button grows a line no further than its keypad takes it.
    if (LineQty::refusedShown(newQty))
        co_return;
    // A line that does not say counts as new, which means its price is per unit.
    const bool isNew = line.isnew.value_or(true);
    const int current = line.qty.value_or(QString()).toInt();
    double unit = punchNumber(line.price);
    double unitWt = punchNumber(line.price_without_tax);
    // A line read back from a table order holds line totals.
    if (!isNew && current != 0) {
        // A line of 4 priced 40 comes down to 10 a unit. A quantity of 0 is left out, as it would
        // divide by zero.
        unit /= current;
        unitWt /= current;
    }
    const bool withoutTax = discountWithoutTax();
    const double base = withoutTax ? unitWt : unit;
    // A fixed amount takes precedence over a percentage. With 10 percent on 5 units at 20 the
    // discount is 10.
    if (punchFilled(line.discount)) {
        const double discount = punchNumber(line.discount);
        line.tot_disc = PrintFormat::money(std::min(newQty * discount, newQty * base));
    } else if (punchFilled(line.discper)) {
        line.tot_disc = PrintFormat::money(newQty * punchNumber(line.discper) * base / 100);
    }
    if (line.varPojoList && !line.varPojoList->isEmpty()) {
        QString text;
        for (VarPojo &v : *line.varPojoList) {
            int count = v.quantity.value_or(QString()).toInt();
            // Option counts are kept for the whole line, so an even share is worked out first: 4
            // on a line of 2 is 2 a unit, and 3 units then need 6.
            if (current != 0 && count % current == 0)
                count /= current;
            const int newCount = newQty * count;
            if (!text.isEmpty())
                text += u","_qs;
            text += QString::number(newCount) + u" X "_qs + v.name.value_or(QString());
            // Read before the new count overwrites it, since the amounts are scaled from old to
            // new: 8 for 4 becomes 12 for 6. New lines keep their amounts.
            const int oldCount = v.quantity.value_or(QString()).toInt();
            if (!isNew && oldCount != 0) {
                v.amount = JsonText::number(punchNumber(v.amount) / oldCount * newCount);
                v.amountWt = JsonText::number(punchNumber(v.amountWt) / oldCount * newCount);
            }
            v.quantity = QString::number(newCount);
        }
        // The option text is rebuilt from the new counts, in the form "6 X name" with commas
        // between, so that it agrees with the quantities.
        line.prenm = text;
    }
    line.qty = QString::number(newQty);
    // Turns the unit price back into a line total: at 10 a unit, a line raised from 4 to 5 goes
    // from 40 to 50. A new line keeps its unit price untouched.
    if (!isNew) {
        line.price = JsonText::number(unit * newQty);
        line.price_without_tax = JsonText::number(unitWt * newQty);
    }
    // A position outside the cart writes nothing, though the refresh below still runs.
    if (position >= 0 && position < AppConst::dishorederlist.size())
        AppConst::dishorederlist[position] = line;
    refreshCart(position, QStringLiteral("update"));
    co_return;
}

QCoro::Task<void> ItemPunchHelper::updateCartItem(DishOrderPojo line, int position, QWidget *context, bool isOffer)
{
    m_context = context;
    if (!dialogs().updateDish) {
        unavailable();
        co_return;
    }
    // The coroutine keeps its own copy of the line, so the reference given to the dialog stays
    // valid while it is open, even if the cart changes.
    const std::optional<QVariant> closed = co_await dialogs().updateDish(context, line, position, isOffer);
    if (!closed)
        co_return;
    const QString how = closed->toString();
    // An offer row or the coupon line sits outside the cart lines: its position names no cart
    // line, so the edit is only counted again.
    if (isOffer) {
        if (how == u"updated"_qs || how == u"removed"_qs)
            refreshCart(-1, QString());
        co_return;
    }
    if (how == u"updated"_qs)
        refreshCart(position, QStringLiteral("update"));
    else if (how == u"removed"_qs)
        refreshCart(position, QStringLiteral("remove"));
}

QCoro::Task<std::optional<DishOrderPojo>> ItemPunchHelper::addComplementary(
    const DiscountPojo &offer, QWidget *context, const OptText &chosenDishId)
{
    m_context = context;
    const bool withoutTax = discountWithoutTax();
    // A free-item offer uses the dish picked by the user, any other type the item named in the
    // offer. With no id at all the catalog lookup is made with an empty one.
    const QString dishId = offer.discountType.value_or(QString()) == u"free_items"_qs
        ? chosenDishId.value_or(QString())
        : offer.itemId.value_or(QString());
    const std::optional<DishPojo> dish = DBDishes::getDishData(dishId);
    if (!dish)
        co_return std::nullopt;
    DishOrderPojo line;
    line.isnew = true;
    line.dishid = dish->dishid;
    line.dishname = dish->dishname;
    line.cusineid = dish->cusineid;
    line.description = dish->description;
    line.dishimage = dish->dishimage;
    line.preflag = dish->preflag;
    line.qty = QStringLiteral("1");
    line.status = QStringLiteral("0");
    line.prefid = QStringLiteral("0");
    // The line costs nothing: its prices are zero and the dish's normal price goes into the
    // discount fields instead. A dish at 60 thus shows price 0 and discount 60.
    const QString zero = PrintFormat::setFormat(QStringLiteral("0"));
    line.price = zero;
    line.priceperdish = zero;
    line.price_without_tax = zero;
    line.priceper_without_tax = zero;
    const QString value = (withoutTax ? dish->priceWithoutTax : dish->price).value_or(QString());
    line.discount = value;
    // With a quantity of 1, the discount per unit and the line's total discount are the same.
    line.tot_disc = value;
    line.offer = offer.id;
    if (punchFilled(dish->cusinenm))
        line.cusinenm = dish->cusinenm;
    if (punchFilled(dish->mrp))
        line.mrp = dish->mrp;
    if (punchFilled(dish->savingAmt))
        line.saving_amt = dish->savingAmt;
    // The time is kept as text, in milliseconds since the epoch, and comes from the platform
    // clock.
    line.oi_time = QString::number(Platform::clock().now().toMSecsSinceEpoch());
    line.hsn_no = dish->hsnNo;
    // Only the lists change here; totals and the offer step are left to the caller, as refreshCart
    // is not called.
    AppConst::dishorederlist.append(line);
    AppConst::selidlist.append(line.dishid.value_or(QString()).toInt());
    co_return line;
}

QCoro::Task<DishOrderPojo> ItemPunchHelper::addCouponOffer(DishPojo dish, QWidget *context)
{
    m_context = context;
    m_dish = std::move(dish);
    const bool withoutTax = discountWithoutTax();
    DishOrderPojo line = DishOrderPojo::setData(m_dish);
    // The prices are copied as the dish's own texts, not converted to numbers and back as setDish
    // does.
    line.price = m_dish.price;
    line.priceperdish = m_dish.price;
    line.price_without_tax = m_dish.priceWithoutTax;
    line.priceper_without_tax = m_dish.priceWithoutTax;
    line.tax_amt = m_dish.taxAmt;
    // For one unit at 120, a coupon of 50 takes 50 off and one of 150 takes 120.
    if (punchFilled(m_dish.discountAmount)) {
        const double qty = line.qty.value_or(QString()).toDouble();
        const double base = punchNumber(withoutTax ? m_dish.priceWithoutTax : m_dish.price);
        // A coupon price above the dish's gives a negative amount off, which is the smaller one.
        line.tot_disc = PrintFormat::money(std::min(qty * punchNumber(m_dish.discountAmount), qty * base));
    }
    co_return line;
}

std::optional<ItemPunchHelper::ScaleLabel> ItemPunchHelper::readScaleLabel(const QString &text)
{
    // The mark may stand anywhere in the text. Only the first one is cut out, and the characters
    // on both sides are joined before counting.
    const qsizetype hash = text.indexOf(u'#');
    if (hash < 0)
        return std::nullopt;
    const QString rest = text.left(hash) + text.mid(hash + 1);
    // Five characters of product number and at least one of weight.
    if (rest.size() < 6)
        return std::nullopt;
    ScaleLabel label;
    label.productNo = rest.left(5);
    // From ten characters on, the weight is the five after the product number and the rest is
    // ignored; a shorter text loses its last character. "#1234501250" gives "12345" and "01250",
    // while "#12345678" gives "12345" and "67".
    label.weight = rest.size() >= 10 ? rest.mid(5, 5) : rest.mid(5, rest.size() - 6);
    return label;
}

QCoro::Task<void> ItemPunchHelper::capturbarcode(QString text, QWidget *context)
{
    m_context = context;
    if (text.contains(u'#')) {
        const std::optional<ScaleLabel> label = readScaleLabel(text);
        if (!label) {
            qInfo().noquote() << "Scale label too short, ignored:" << text;
            co_return;
        }
        const std::optional<DishPojo> dish = DBDishes::getItemByProductNo(label->productNo);
        // An unknown product number, or a dish not sold by weight, ends the scan without a
        // message.
        if (!dish || dish->soldBy.value_or(QString()) != u"weight"_qs)
            co_return;
        if (!dialogs().weightDialog) {
            unavailable();
            co_return;
        }
        // Set by hand because this route does not pass through dishClick, which otherwise fills
        // m_dish.
        m_dish = *dish;
        const std::optional<QVariant> closed
            = co_await dialogs().weightDialog(context, *dish, label->weight, QStringLiteral("00001"));
        // The weight dialog places the line itself, so what remains is the new total and, while
        // the switch is on, taking off the tax.
        if (closed && closed->toString() == u"added"_qs) {
            refreshCart(lastCartIndex(), QStringLiteral("added"));
            modifyItem(lastCartIndex());
        }
        co_return;
    }
    // A plain barcode follows the same path as a tap, with default options: no search to close and
    // no quantity given. An unknown code does nothing.
    const std::optional<DishPojo> dish = DBDishes::getItemByBarcode(text);
    if (dish)
        co_await dishClick(*dish, context);
}
