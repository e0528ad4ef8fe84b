#include "lineedit/WeightDialogState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "lineedit/LineQty.h"
#include "lineedit/WeightHelper.h"

#include <QDebug>

namespace {

const QString kGramUnit = QStringLiteral("GRAM");

// A prefill that is not a number counts as none.
double prefillNumber(const std::optional<QString> &text, const char *what)
{
    if (!text)
        return 0;
    const std::optional<double> v = WeighedLine::fieldNumber(*text);
    if (!v) {
        qWarning().noquote() << "weight dialog:" << what << "is not a number, ignored:" << *text;
        return 0;
    }
    return *v;
}

} // namespace

WeightDialogState::WeightDialogState(
    const DishPojo &dish, std::optional<QString> prefillWeight, std::optional<QString> prefillCount)
    : m_line(dish)
{
    m_count = int(prefillNumber(prefillCount, "count"));
    m_startWeight = prefillNumber(prefillWeight, "weight");
}

bool WeightDialogState::setData()
{
    m_discountWithoutTax = KeyConst::retriveVal(SettingKey::DiscountPriceWithoutTax);
    const DishPojo &d = dish();
    const WeightHelper helper;
    purchaseUnitChips = helper.wList(d.purchasedUnitName.value_or(QString()));
    usedUnitChips.clear();
    if (m_line.twoUnits())
        usedUnitChips = helper.wList(d.usedUnitName.value_or(QString()));
    weightChips = usedUnitChips + purchaseUnitChips;
    amountChips = helper.aList();

    if (m_count > 0 && m_startWeight > 0) {
        customWeClick();
        double w = m_startWeight;
        if (d.purchasedUnitName.value_or(QString()) == kGramUnit) {
            m_line.setPurchaseUnit();
        } else if (d.usedUnitName.value_or(QString()) == kGramUnit) {
            m_line.setUsedUnit();
            const std::optional<double> f = WeighedLine::fieldNumber(m_line.unitInfo().unitFormula.value_or(QString()));
            if (w >= 1000 && f && *f > 0) {
                w /= *f;
                m_line.setPurchaseUnit();
            }
        } else {
            // No gram unit to read the label in: the cashier checks the weight in the purchase unit.
            m_line.setPurchaseUnit();
            m_weight = JsonText::number(w);
            weCal();
            return false;
        }
        qty = QString::number(m_count);
        m_weight = JsonText::number(w);
        weCal();
        return true;
    }
    if (m_startWeight > 0) {
        m_line.setPurchaseUnit();
        m_weight = JsonText::number(m_startWeight);
        weCal();
        return true;
    }
    const QString def = d.defaultSaleValue.value_or(QString());
    if (!def.isEmpty() && weightChips.contains(def)) {
        if (usedUnitChips.contains(def)) {
            selWeight = int(usedUnitChips.indexOf(def));
            m_line.setUsedUnit();
        } else {
            selWeight = int(usedUnitChips.size() + purchaseUnitChips.indexOf(def));
            m_line.setPurchaseUnit();
        }
        m_weight = def;
        weCal();
    }
    return false;
}

void WeightDialogState::weCal()
{
    m_line.weCal(isWeightMode, m_weight, m_amount, offersOpenPrice() ? m_openPrice : QString());
}

void WeightDialogState::setWeightText(const QString &t)
{
    m_weight = t;
    weCal();
}

void WeightDialogState::setAmountText(const QString &t)
{
    m_amount = t;
    weCal();
}

void WeightDialogState::setOpenPrice(const QString &t)
{
    m_openPrice = t;
    if (offersOpenPrice())
        weCal();
}

void WeightDialogState::tapWeightChip(int i)
{
    if (i < 0 || i >= weightChips.size())
        return;
    selAmount = NONE;
    selWeight = i;
    i < usedUnitChips.size() ? m_line.setUsedUnit() : m_line.setPurchaseUnit();
    isWeightMode = true;
    m_weight = weightChips.at(i);
    weCal();
}

void WeightDialogState::tapAmountChip(int i)
{
    if (i < 0 || i >= amountChips.size())
        return;
    selWeight = NONE;
    selAmount = i;
    isWeightMode = false;
    m_amount = amountChips.at(i);
    weCal();
}

void WeightDialogState::customWeClick()
{
    selWeight = CUSTOM;
    selAmount = NONE;
    isWeightMode = true;
    m_weight.clear();
    weCal();
}

void WeightDialogState::customAmountClick()
{
    selAmount = CUSTOM;
    selWeight = NONE;
    isWeightMode = false;
    m_amount.clear();
    weCal();
}

bool WeightDialogState::usedUnitChosen() const
{
    return m_line.twoUnits() && m_line.unitId() == dish().usedUnitId.value_or(QString());
}

void WeightDialogState::chooseUnit(bool used)
{
    if (used == usedUnitChosen())
        return;
    used ? m_line.setUsedUnit() : m_line.setPurchaseUnit();
    weCal();
}

void WeightDialogState::plus()
{
    if (!LineQty::refusedShown(qty.toLongLong() + 1))
        qty = QString::number(qty.toLongLong() + 1);
}

void WeightDialogState::minus()
{
    if (qty.toLongLong() > 1)
        qty = QString::number(qty.toLongLong() - 1);
}

QString WeightDialogState::priceLine(const QString &currency, bool showPriceWt) const
{
    return tr_("txt_amount") + QStringLiteral(" : ") + currency
        + PrintFormat::setFormat(JsonText::number(showPriceWt ? m_line.priceWt() : m_line.price()));
}

QString WeightDialogState::weightLine() const
{
    return tr_("txt_weight") + QStringLiteral(" : ") + PrintFormat::setWeightFormat(JsonText::number(m_line.weight()))
        + u' ' + m_line.unitName();
}

WeightDialogState::AddResult WeightDialogState::addClick()
{
    if (m_line.weight() == 0)
        return {false, tr_("txt_fill_data")};
    const DishOrderPojo line = m_line.newLine(qty, name, m_discountWithoutTax);
    AppConst::dishorederlist.append(line);
    AppConst::selidlist.append(line.dishid.value_or(QString()).toInt());
    return {true, QString()};
}
