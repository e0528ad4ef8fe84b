#pragma once

#include "ui/dialogs/FieldDialog.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

// Asks for a phone number behind the outlet's country code; hands back the number without the code.
class PhoneDialog : public FieldDialog
{
    Q_OBJECT
public:
    explicit PhoneDialog(const QString &title = {}, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &title = {});

    // Where the country code comes from (the `countrycode` setting); read each time a dialog opens.
    static void setCountryCodeSource(std::function<QString()> source);
};
