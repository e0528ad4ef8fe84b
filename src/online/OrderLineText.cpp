/*
 * Turns order and cart lines into the strings a block shows, without touching a widget. The two
 * entry points, server and local, take the same steps over differently named fields, and the
 * helpers read an absent field as empty text. The price settings are handed in with each call, so
 * a caller that reads them once gets the same currency and tax choice on every line.
 */
#include "online/OrderLineText.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"

namespace {

QString lineField(const OptText &t)
{
    return t.value_or(QString());
}

// The without-tax text when it is to be shown and there is one, else the text with tax.
const OptText &lineEither(bool withoutTax, const OptText &wt, const OptText &plain)
{
    // The result refers to one of the two arguments, so it holds only as long as the line they
    // belong to.
    return withoutTax && !lineField(wt).isEmpty() ? wt : plain;
}

QString lineMoney(const OrderLineText::Prices &p, const OptText &amount)
{
    return p.currency + PrintFormat::setFormat(lineField(amount));
}

QString lineWeight(const OptText &weight, const OptText &unit)
{
    // Weight "0.5" with unit "kg" gives " 0.5 kg", the leading blank included because the text is
    // appended to a name. Past this test both hold a value, which the dereferences below rely on.
    if (lineField(weight).isEmpty() || lineField(unit).isEmpty())
        return {};
    return u' ' + *weight + u' ' + *unit;
}

// One text per chosen modifier; none when there are none.
QString lineModifiers(const std::optional<QList<VarPojo>> &chosen, const OrderLineText::Prices &p)
{
    if (!chosen || chosen->isEmpty())
        return {};
    // Quantity "2" and name "Cheese" give "2 X Cheese-" followed by the currency and the amount,
    // each modifier on its own row.
    QStringList parts;
    for (const VarPojo &v : *chosen)
        parts << lineField(v.quantity) + QStringLiteral(" X ") + lineField(v.name) + u'-'
                + lineMoney(p, lineEither(p.withoutTax, v.amountWt, v.amount));
    return parts.join(u'\n');
}

bool lineSaves(const OptText &saving)
{
    // A saving that is absent, unreadable, zero or negative counts as none.
    const std::optional<double> amount = PrintFormat::parseNumber(lineField(saving));
    return amount && *amount > 0;
}

bool lineCancelled(const QString &orderStatus, const OptText &lineStatus)
{
    // The two statuses use different codes: "4" cancels at the order, "3" at the line, and either
    // one is enough.
    return orderStatus == u"4" || lineField(lineStatus) == u"3";
}

} // namespace

OrderLineText::Prices OrderLineText::Prices::of(const PlaceOrderProvider *provider)
{
    if (!provider)
        return {};
    return {provider->showPriceWt() == u"true", provider->currency()};
}

OrderLineText OrderLineText::server(const OrderDetailPojo &line, const QString &orderStatus, const Prices &prices)
{
    OrderLineText t;
    t.cancelled = lineCancelled(orderStatus, line.status);
    t.name = lineField(line.quantity) + QStringLiteral(" x ") + lineField(line.dishname)
        + lineWeight(line.weight, line.display_name);
    t.unitPrice = lineField(line.quantity) + QStringLiteral(" X ")
        + lineMoney(prices, lineEither(prices.withoutTax, line.price_per_dish_without_tax, line.priceperdish));
    t.total = lineMoney(prices, lineEither(prices.withoutTax, line.price_without_tax, line.price));
    if (lineField(line.preflag) == u"true") {
        // The chosen modifiers, else the dish's options, else the line's modifier text.
        t.modifiers = lineModifiers(line.preferences_json, prices);
        // A filled modifier list gives some text even when its fields are blank, because of the
        // fixed " X " and "-". The options are therefore reached only when that list is absent or
        // empty.
        if (t.modifiers.isEmpty() && line.pre && !line.pre->isEmpty()) {
            QStringList names;
            for (const Pre &p : *line.pre)
                names << lineField(p.prenm);
            t.modifiers = names.join(u'\n');
        }
        // A single option without a name joins to empty text and so ends up here as well.
        if (t.modifiers.isEmpty())
            t.modifiers = lineField(line.pref);
    }
    if (lineSaves(line.discount))
        t.saving = tr_("txt_save") + QStringLiteral(": ") + lineMoney(prices, line.discount);
    t.comment = lineField(line.comment);
    return t;
}

OrderLineText OrderLineText::local(const DishOrderPojo &line, const QString &orderStatus, const Prices &prices)
{
    OrderLineText t;
    t.cancelled = lineCancelled(orderStatus, line.status);
    t.name = lineField(line.dishname);
    // Unlike in server, the name carries no quantity; that shows in the unit price only. A changed
    // name follows in brackets, as in "Tea (Iced Tea)".
    if (!lineField(line.changename).isEmpty())
        t.name += QStringLiteral(" (") + *line.changename + u')';
    t.name += lineWeight(line.weight, line.sort_nm);
    t.unitPrice = lineField(line.qty) + QStringLiteral(" X ")
        + lineMoney(prices, lineEither(prices.withoutTax, line.priceper_without_tax, line.priceperdish));
    t.total = lineMoney(prices, lineEither(prices.withoutTax, line.price_without_tax, line.price));
    if (lineField(line.preflag) == u"true") {
        t.modifiers = lineModifiers(line.varPojoList, prices);
        if (t.modifiers.isEmpty())
            t.modifiers = lineField(line.prenm);
    }
    // Cart savings are shown without the currency.
    if (lineSaves(line.tot_disc))
        t.saving = tr_("txt_save") + QStringLiteral(": ") + PrintFormat::setFormat(*line.tot_disc);
    t.comment = lineField(line.dish_comment);
    return t;
}
