#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

// Number texts shared by screens and receipts: money with the outlet's decimal places, the
// split of a line price by its tax mode, and weights. The currency is not part of the text;
// callers put it in front themselves.
class PrintFormat
{
public:
    // Amount text with the outlet's decimal places; the text unchanged when it is empty, not a
    // number, or the decimal places lie outside 0 to 20.
    static QString setFormat(const QString &amount);

    // Line price by tax flag: "1" price includes tax, "0" tax added on top, "" no tax.
    // Keys: cal_price, cal_price_without_tax, cal_tax (unrounded).
    static QMap<QString, double> priceCal(const QString &taxFlag, double taxPercent, double price);

    // Whole weights without decimals, others with three; the text unchanged when not a number.
    static QString setWeightFormat(const QString &weight);

    // Where setFormat reads the decimal places (the text of a whole number). Start-up points it
    // at the order screen's shared state; until then it gives "2". An empty function restores that.
    static void setDecimalSource(std::function<QString()> source);

    // Fixed-point text of the exact binary value, rounded to `places` digits with ties away
    // from zero; magnitudes of 1e21 and more keep their exponent form. nullopt when places lie
    // outside 0 to 20 or the value is not finite.
    static std::optional<QString> toFixed(double value, int places);

    // A number in decimal or exponent notation, optional sign, white space around allowed.
    static std::optional<double> parseNumber(const QString &text);
};
