#pragma once

#include "ui/dialogs/FieldDialog.h"

#include <QCoro/QCoroTask>
#include <optional>

// Asks for the customer's e-mail address before a bill is e-mailed; hands back the address typed.
class EmailDialog : public FieldDialog
{
    Q_OBJECT
public:
    explicit EmailDialog(const QString &email = {}, QWidget *context = nullptr, QWidget *parent = nullptr);
    // The address typed, or none when the dialog is closed otherwise.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &email = {});

    // The field's message for a text: an empty one, and one without both "@" and ".", are refused.
    static std::optional<QString> check(const QString &text);
};
