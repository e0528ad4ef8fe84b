/*
 * Keeps the choice among a dish's options and prices it. selPre changes the choice, moving an
 * option's selected mark and its group's picked count together; the pricing methods and the joined
 * ids read those marks. priced is the common step: it works out the charge for each chosen option,
 * and both unitPrice and chosen build on it, so the sum and the line's records rest on the same
 * figures. An option belongs to a group when its pretype equals the group's catId, an absent text
 * matching an empty one.
 */
#include "lineedit/DishOptions.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

#include <QDebug>
#include <QStringList>
#include <cmath>

DishOptions::DishOptions(QList<ModifierCat> groups, QList<Pre> options)
    : m_groups(std::move(groups))
    , m_options(std::move(options))
{ }

QList<int> DishOptions::optionsOf(const ModifierCat &group) const
{
    QList<int> out;
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i).pretype.value_or(QString()) == group.catId.value_or(QString()))
            out.append(i);
    return out;
}

int DishOptions::groupIndexOf(const Pre &option) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i).catId.value_or(QString()) == option.pretype.value_or(QString()))
            return i;
    return -1;
}

std::optional<QString> DishOptions::selPre(const QString &preid, int maximum)
{
    int at = -1;
    for (int i = 0; i < m_options.size() && at < 0; ++i)
        if (m_options.at(i).preid.value_or(QString()) == preid)
            at = i;
    if (at < 0)
        return std::nullopt;
    const int g = groupIndexOf(m_options.at(at));
    if (g < 0)
        return std::nullopt;
    ModifierCat &group = m_groups[g];
    Pre &option = m_options[at];
    // Moves a choice limited to one: with A chosen and B tapped, A is cleared and picked falls
    // from 1 to 0, so the limit test below passes and B brings it back to 1. Without this step the
    // tap on B would be refused.
    if (maximum == 1 && !option.selected) {
        for (int i : optionsOf(group)) {
            if (m_options.at(i).selected) {
                m_options[i].selected = false;
                --group.picked;
                break;
            }
        }
    }
    // Stands before the limit test, so a full group can still give an option up.
    if (option.selected) {
        option.selected = false;
        --group.picked;
        return std::nullopt;
    }
    if (maximum != 0 && group.picked >= maximum)
        return tr_("txt_max") + u' ' + QString::number(maximum) + u' ' + tr_("txt_allowd");
    ++group.picked;
    // The portions outlast a deselection: an option cleared at 2 portions comes back at 2, and 1
    // is set only where there were none.
    if (option.selectedQty == 0)
        option.selectedQty = 1;
    option.selected = true;
    return std::nullopt;
}

// Only names the option: nothing is selected here, and whether the group already has a choice is
// left to the caller. Prices "" and "0" both count as free and give the first option; with "0" and
// "1.50" the first is given only if it is "Single".
std::optional<QString> DishOptions::automaticChoice(const ModifierCat &group) const
{
    const QList<int> own = optionsOf(group);
    if (own.isEmpty())
        return std::nullopt;
    const Pre &first = m_options.at(own.first());
    bool allFree = true;
    for (int i : own)
        allFree = allFree && amount(m_options.at(i).preprice) == 0;
    if (isSingle(first) || allFree)
        return first.preid.value_or(QString());
    return std::nullopt;
}

QString DishOptions::missingMinimum() const
{
    QStringList names;
    // picked counts options, not portions, so one option at 2 portions does not meet a minimum of
    // 2. A group without options is passed over, since no tap could ever fill it.
    for (const ModifierCat &g : m_groups)
        if (g.picked < g.minSelection && !optionsOf(g).isEmpty())
            names.append(g.catName.value_or(QString()));
    return names.join(u',');
}

bool DishOptions::hasSingle() const
{
    for (const Pre &o : m_options)
        if (isSingle(o))
            return true;
    return false;
}

QList<DishOptions::PricedOption> DishOptions::priced(const TaxBasis &tax) const
{
    QList<PricedOption> out;
    for (const Pre &o : m_options) {
        if (!o.selected)
            continue;
        const TaxBasis::Charge c = tax.charge(amount(o.preprice));
        // The record points into m_options and holds only until that list changes, so the callers
        // use the result at once.
        out.append({&o, c.withTax, c.withoutTax});
    }
    return out;
}

DishOptions::UnitPrice DishOptions::unitPrice(
    const UnitPrice &dish, const TaxBasis &tax, std::optional<double> openPrice) const
{
    // Tests whether a price was given, not its size, so an open price of 0 replaces the dish's
    // price too.
    if (openPrice) {
        const QMap<QString, double> p = PrintFormat::priceCal(tax.flag, tax.rateSum, *openPrice);
        return {p.value(QStringLiteral("cal_price")), p.value(QStringLiteral("cal_price_without_tax")),
            p.value(QStringLiteral("cal_tax"))};
    }
    double m = 0;
    double mw = 0;
    for (const PricedOption &p : priced(tax)) {
        m += p.option->selectedQty * p.withTax;
        mw += p.option->selectedQty * p.withoutTax;
    }
    // Take a dish at 11 (10 without tax) and two portions of an option at 2.20 (2.00): the unit is
    // 15.40, 14.00 without tax, 1.40 tax. With a "Single" option in the list the options stand
    // alone at 4.40, 4.00 and 0.40, and at 0 while none is chosen.
    if (hasSingle())
        return {m, mw, m - mw};
    return {dish.price + m, dish.priceWt + mw, dish.tax + (m - mw)};
}

QList<VarPojo> DishOptions::chosen(qint64 qty, const TaxBasis &tax) const
{
    QList<VarPojo> out;
    for (const PricedOption &p : priced(tax)) {
        VarPojo v;
        v.id = p.option->preid;
        v.name = p.option->prenm;
        v.amount = JsonText::number(p.withTax);
        v.amountWt = JsonText::number(p.withoutTax);
        // Portions for the whole line: 3 dishes with 2 portions each give 6, while the amounts
        // above stay those of one portion.
        v.quantity = QString::number(qty * p.option->selectedQty);
        out.append(v);
    }
    return out;
}

QString DishOptions::prefid() const
{
    QStringList ids;
    for (const Pre &o : m_options)
        if (o.selected)
            ids.append(o.preid.value_or(QString()));
    return ids.join(u',');
}

QString DishOptions::prenm(const QList<VarPojo> &chosen)
{
    QStringList items;
    for (const VarPojo &v : chosen)
        items.append(v.quantity.value_or(QString()) + QStringLiteral(" X ") + v.name.value_or(QString()));
    return items.join(u',');
}

QString DishOptions::chipLabel(const Pre &option, const QString &currency) const
{
    const QString name = option.prenm.value_or(QString());
    if (amount(option.preprice) == 0)
        return name;
    // amount is nonzero only for a filled text, so preprice holds a value here.
    return name + u' ' + currency + PrintFormat::setFormat(*option.preprice);
}

double DishOptions::amount(const OptText &text) const
{
    if (!JsonText::filled(text))
        return 0;
    const auto value = PrintFormat::parseNumber(*text);
    if (value && std::isfinite(*value))
        return *value;
    // The same texts are read again at each repricing, so the set keeps a bad one from filling the
    // log; it is mutable because this method is const.
    if (!m_badAmounts.contains(*text)) {
        m_badAmounts.insert(*text);
        qWarning().noquote() << QStringLiteral("dish options: \"%1\" is no amount, counted 0").arg(*text);
    }
    return 0;
}
