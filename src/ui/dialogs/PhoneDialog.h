#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Asks for a phone number behind the outlet's country code; hands back the number without the code.
class PhoneDialog : public QWidget
{
    Q_OBJECT
public:
    explicit PhoneDialog(const QString &title = {}, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &title = {});

    // Where the country code comes from (the `countrycode` setting); read each time a dialog opens.
    static void setCountryCodeSource(std::function<QString()> source);

    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    void submit();

private:
    VelkoForm *m_form;
    VelkoTextField *m_field;
    VelkoButton *m_submit;
    QString m_number;
};
