#include "lineedit/WeightHelper.h"

#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <QDebug>

WeightHelper::WeightHelper()
    : wholeUnits {"PIECES", "LITRE", "KILOGRAM", "METRIC_TON", "OUNCE", "POUND", "STONE", "SHORT_TON", "LONG_TON"}
    , smallUnits {"MILLILITRE", "MICROGRAM", "MILLIGRAM", "GRAM"}
{ }

const QList<int> &WeightHelper::defaultAmounts()
{
    static const QList<int> amounts {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300, 500, 2000};
    return amounts;
}

QStringList WeightHelper::wList(const QString &unitName) const
{
    QStringList out;
    if (wholeUnits.contains(unitName, Qt::CaseSensitive)) {
        for (int i = 1; i <= 10; ++i)
            out.append(QString::number(i));
    } else if (smallUnits.contains(unitName, Qt::CaseSensitive)) {
        out = QStringList {"100", "125", "150", "200", "250", "300", "400", "500", "600", "700", "800", "900", "1000"};
    }
    return out;
}

QStringList WeightHelper::aList() const
{
    const QString stored = KeyConst::retriveString(SettingKey::WeightAmount);
    if (!stored.isEmpty())
        return stored.split(u',');
    QStringList out;
    for (int amount : defaultAmounts())
        out.append(PrintFormat::setFormat(QString::number(amount)));
    for (int i = 1; i <= 9; ++i)
        out.append(PrintFormat::setFormat(QString::number(i)));
    return out;
}

QStringList WeightHelper::amountchip(double amountDue) const
{
    const QString stored = KeyConst::retriveString(SettingKey::WeightAmount);
    QStringList out;
    if (!stored.isEmpty()) {
        for (const QString &piece : stored.split(u',')) {
            const auto value = PrintFormat::parseNumber(piece);
            // One bad piece (a doubled comma, a lone point) must not cost the cash screen its chips.
            if (!value) {
                qWarning().noquote() << QStringLiteral("weight_amount: skipped \"%1\", not a number").arg(piece);
                continue;
            }
            if (*value >= amountDue)
                out.append(piece);
        }
        return out;
    }
    for (int amount : defaultAmounts()) {
        const QString formatted = PrintFormat::setFormat(QString::number(amount));
        // The formatted text is what the chip shows, so its value is what is compared.
        const auto value = PrintFormat::parseNumber(formatted);
        if (value && *value >= amountDue)
            out.append(formatted);
    }
    return out;
}
