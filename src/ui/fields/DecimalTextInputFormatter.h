#pragma once

#include <QRegularExpression>
#include <QValidator>

// Digits with at most one ".": anything else cannot be typed or pasted. A lone "." stands, as
// typed; the field's own validator decides what an empty or partial number means.
class DecimalTextInputFormatter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression decimal(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
        return decimal.match(input).hasMatch() ? Acceptable : Invalid;
    }
};
