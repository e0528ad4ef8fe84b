/*
 * Turns the typed texts, the quantity and the option choices of one dish into a unit price and, on
 * add, into a cart line, a coupon line or a map of values. DishOptions does the option arithmetic;
 * this code feeds it the dish's own prices, its tax basis and the open price. cal keeps a unit
 * price for display, while line works the price out afresh, so a price typed since the last cal
 * still counts.
 */
#include "lineedit/DishDetailState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "lineedit/CartScreen.h"
#include "lineedit/LineQty.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

DishDetailState::DishDetailState(DishPojo dish, bool couponMode)
    : m_dish(std::move(dish))
    , m_couponMode(couponMode)
{
    // A dish without options keeps an empty m_options: unitPrice then adds nothing to the dish's
    // own price, and amount still serves to read the stored texts.
    if (hasOptions())
        m_options = DishOptions(m_dish.modifierCat, m_dish.pre);
}

qint64 DishDetailState::wholeQty() const
{
    return LineQty::whole(qty);
}

void DishDetailState::plus()
{
    qty = LineQty::plus(qty);
}

void DishDetailState::minus()
{
    qty = LineQty::minus(qty);
}

std::optional<QString> DishDetailState::selPre(const QString &preid, int maximum)
{
    std::optional<QString> refused = m_options.selPre(preid, maximum);
    if (!refused)
        cal();
    return refused;
}

// None means that the dish and its options set the price. A lone "." counts as nothing typed yet.
std::optional<double> DishDetailState::openPrice() const
{
    if (!offersPrice() || price.isEmpty() || price == u".")
        return std::nullopt;
    return m_options.amount(price);
}

DishOptions::UnitPrice DishDetailState::dishUnit() const
{
    return {m_options.amount(m_dish.price), m_options.amount(m_dish.priceWithoutTax), m_options.amount(m_dish.taxAmt)};
}

void DishDetailState::cal()
{
    m_unit = m_options.unitPrice(dishUnit(), DishOptions::TaxBasis::firstFlag(m_dish.taxData), openPrice());
}

QString DishDetailState::shownPrice(bool withoutTax) const
{
    return PrintFormat::setFormat(JsonText::number(withoutTax ? m_unit.priceWt : m_unit.price));
}

DishOrderPojo DishDetailState::line() const
{
    const DishOptions::TaxBasis tax = DishOptions::TaxBasis::firstFlag(m_dish.taxData);
    const std::optional<double> open = openPrice();
    const DishOptions::UnitPrice unit = m_options.unitPrice(dishUnit(), tax, open);
    const qint64 count = wholeQty();
    const QList<VarPojo> chosen = m_options.chosen(count, tax);

    DishOrderPojo d = DishOrderPojo::setData(m_dish);
    d.qty = QString::number(count);
    if (offersName() && !name.isEmpty())
        d.changename = name;
    // With a dish at 10 and an added option at 2, both with tax, price becomes 12 while
    // priceperdish keeps the dish's own text; a "Single" option or an open price puts the same
    // figure in both.
    d.price = JsonText::number(unit.price);
    d.price_without_tax = JsonText::number(unit.priceWt);
    // Otherwise the dish's stored texts, as setData left them.
    if (m_options.hasSingle() || open) {
        d.priceperdish = JsonText::number(unit.price);
        d.priceper_without_tax = JsonText::number(unit.priceWt);
    }
    d.tax_amt = JsonText::number(unit.tax);
    d.tot_tax = JsonText::number(tax.rateSum);
    d.pre = m_options.options();
    d.varPojoList = chosen;
    d.prefid = m_options.prefid();
    d.prenm = DishOptions::prenm(chosen);
    d.dish_comment = note;
    if (JsonText::filled(m_dish.discountAmount)) {
        const double perUnit = m_options.amount(m_dish.discountAmount);
        // Caps the discount at what the line costs: 3 dishes at 4 each with 5 off per dish would
        // give 15, so 12 is taken.
        const double off = std::min(count * perUnit, count * unit.price);
        d.tot_disc = PrintFormat::setFormat(JsonText::number(off));
        d.discper = QStringLiteral("0");
    }
    // The package members stay with the dish; only a line the editor saves carries them.
    d.packagelist = std::nullopt;
    return d;
}

void DishDetailState::place(const DishOrderPojo &line, bool couponMode)
{
    CartScreen *screen = CartScreen::current();
    if (couponMode) {
        if (screen)
            screen->setCouponItem(line);
        else
            qWarning().noquote() << "dish detail: no order screen to take the coupon line";
    } else {
        // Both lists get one entry for the line, even where the dish has no id; toInt then gives
        // 0.
        AppConst::dishorederlist.append(line);
        AppConst::selidlist.append(line.dishid.value_or(QString()).toInt());
    }
    // Comes last so that the recount already sees the new line.
    if (screen)
        screen->cal();
}

DishDetailState::AddResult DishDetailState::add()
{
    AddResult r;
    // The texts go back as typed, neither priced nor checked. An empty price or note is still in
    // the map, while an empty name is left out.
    if (!hasOptions()) {
        r.kind = AddResult::Values;
        r.values
            = {{QStringLiteral("qty"), qty}, {QStringLiteral("changePrice"), price}, {QStringLiteral("note"), note}};
        if (offersName() && !name.isEmpty())
            r.values.insert(QStringLiteral("changeName"), name);
        return r;
    }
    const QString missing = m_options.missingMinimum();
    if (!missing.isEmpty()) {
        r.kind = AddResult::Refused;
        r.message = tr_("plz_select_from") + u' ' + missing;
        return r;
    }
    place(line(), m_couponMode);
    r.kind = AddResult::Added;
    return r;
}
