#pragma once

#include "catalog/ModifierCat.h"
#include "catalog/Pre.h"
#include "catalog/TaxBasis.h"
#include "catalog/TaxData.h"
#include "catalog/VarPojo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The modifier groups and options of one dish while a cart line is made or edited: which options
// are chosen and how many portions of each, the groups' limits, and what the choice costs. The
// dish detail dialog and the line editor share it; the chips only draw it. The working fields
// (`selected`, `selectedQty`, `picked`) live on the records it holds, so a line that takes its
// option list from here carries them.
class DishOptions
{
public:
    using TaxBasis = ::TaxBasis;

    // One unit: with tax, without it, and the tax.
    struct UnitPrice {
        double price = 0;
        double priceWt = 0;
        double tax = 0;
    };

    DishOptions() = default;
    DishOptions(QList<ModifierCat> groups, QList<Pre> options);

    const QList<ModifierCat> &groups() const { return m_groups; }
    const QList<Pre> &options() const { return m_options; }
    // Positions in options() of the group's options, in list order.
    QList<int> optionsOf(const ModifierCat &group) const;
    // Most options the group allows at once; 0 (also when unset) means no limit.
    static int maximumOf(const ModifierCat &group) { return group.modifierSelection.value_or(0); }
    static bool isSingle(const Pre &option) { return option.isSingle(); }

    // A tap on the option, its group allowing `maximum` (0: any number). At maximum 1 the choice
    // moves to it. The message when the group is full; none when the choice changed, or when no
    // option or group goes by that id.
    std::optional<QString> selPre(const QString &preid, int maximum);

    // The option chosen for the user when the group is laid out with nothing chosen: its first
    // option, when that one is "Single" or when none of the group costs anything. None otherwise.
    std::optional<QString> automaticChoice(const ModifierCat &group) const;

    // The names of the groups (those with options) below their minimum, joined by ","; empty when none.
    QString missingMinimum() const;
    // Any option of the dish, chosen or not, is "Single": the options' prices replace the dish's own.
    bool hasSingle() const;

    // The unit price of the dish (its own price, without tax and tax per unit) with the chosen
    // options; an open price replaces dish and options alike.
    UnitPrice unitPrice(const UnitPrice &dish, const TaxBasis &tax, std::optional<double> openPrice) const;
    // One record per chosen option in list order, for a line of `qty`.
    QList<VarPojo> chosen(qint64 qty, const TaxBasis &tax) const;
    // The chosen options' ids joined by ",".
    QString prefid() const;
    // "2 X Cheese,2 X Olives" for the records of chosen().
    static QString prenm(const QList<VarPojo> &chosen);

    // The chip's text: the name, and for an option that costs something the currency text (which
    // ends in a blank) and the formatted price after a blank.
    QString chipLabel(const Pre &option, const QString &currency) const;

    // A stored amount as a number; an empty or absent text counts 0, and so does one that is no
    // number (logged once).
    double amount(const OptText &text) const;

private:
    int groupIndexOf(const Pre &option) const;
    // A chosen option with one portion's price, with and without tax.
    struct PricedOption {
        const Pre *option;
        double withTax;
        double withoutTax;
    };
    QList<PricedOption> priced(const TaxBasis &tax) const;

    QList<ModifierCat> m_groups;
    QList<Pre> m_options;
    mutable QSet<QString> m_badAmounts;
};
