#pragma once

#include <QValidator>

// The filter of every numeric field: an edit stands only when the whole text is ASCII digits with at
// most one point anywhere ("", "." and ".5" included); otherwise the field keeps its text.
class DecimalTextInputFormatter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    static bool accepts(const QString &text);
    State validate(QString &input, int &pos) const override;
};
