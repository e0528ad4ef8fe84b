/*
 * Holds the tip choice and works out the amount, the percentage and the result map. start() picks
 * the base that percentages refer to, then choose() and setCustomText() record input, and the
 * other methods calculate from these on each call, so no stored total can go stale.
 */
#include "checkout/TipDialogState.h"

#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <cmath>

TipDialogState::TipDialogState(double grandTotal, double subTotal, QString currency)
    : m_grandTotal(grandTotal)
    , m_subTotal(subTotal)
    , m_currency(std::move(currency))
    , m_base(grandTotal)
{ }

void TipDialogState::start()
{
    start(KeyConst::retriveString(SettingKey::TipPreference));
}

void TipDialogState::start(const QString &tipPref)
{
    m_tipPref = tipPref;
    // Any preference other than BEFORE_TAXES, an empty one included, uses the grand total.
    m_base = tipPref == BEFORE_TAXES ? m_subTotal : m_grandTotal;
}

void TipDialogState::choose(int choice)
{
    m_choice = choice;
}

void TipDialogState::setCustomText(const QString &text)
{
    m_custom = text;
}

double TipDialogState::tipAmount() const
{
    if (m_choice == 10 || m_choice == 15 || m_choice == 20)
        return m_choice * m_base / 100;
    if (m_choice == CUSTOM) {
        // An empty field or a lone "." is no amount yet.
        const std::optional<double> typed = PrintFormat::parseNumber(m_custom);
        return typed && std::isfinite(*typed) ? *typed : 0;
    }
    return 0;
}

double TipDialogState::tipPercentage() const
{
    if (m_choice == 10 || m_choice == 15 || m_choice == 20)
        return m_choice;
    // A custom tip on nothing is no share of it.
    if (m_choice == CUSTOM && m_base != 0)
        return tipAmount() * 100 / m_base;
    return 0;
}

QString TipDialogState::money(double amount) const
{
    return m_currency + PrintFormat::setFormat(JsonText::number(amount));
}

QVariantMap TipDialogState::result() const
{
    return {
        {QStringLiteral("tip_amount"), PrintFormat::setFormat(JsonText::number(tipAmount()))},
        {QStringLiteral("tip_percentage"), PrintFormat::setFormat(JsonText::number(tipPercentage()))},
        {QStringLiteral("tip_preference"), m_tipPref},
    };
}
