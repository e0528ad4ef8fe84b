/*
 * Stores a field's text before its listener runs, so the listener reads the new text, and parses
 * finite numbers.
 */
#include "checkout/SettlementText.h"

#include "core/PrintFormat.h"

#include <cmath>

void SettlementText::setText(const QString &text)
{
    m_text = text;
    if (m_listener)
        m_listener();
}

std::optional<double> SettlementText::value() const
{
    const std::optional<double> v = PrintFormat::parseNumber(m_text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}
