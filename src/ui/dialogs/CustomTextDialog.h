#pragma once

#include "ui/fields/VelkoTextField.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class ScreenWatch;
class VelkoButton;
class VelkoGRAYButton;

// Asks for one value: digits only, an amount of money, or free text. Submit hands back the text as it
// stands; a refused amount is not handed back.
class CustomTextDialog : public QWidget
{
    Q_OBJECT
public:
    CustomTextDialog(const QString &initial, const QString &title, bool isDecimal, bool digitsOnly,
        QWidget *context = nullptr, QWidget *parent = nullptr);
    // The same around a field made from `field` (without a label).
    CustomTextDialog(
        const QString &title, VelkoTextField::Options field, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &initial, const QString &title,
        bool isDecimal = false, bool digitsOnly = false);
    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    VelkoGRAYButton *closeButton() const { return m_close; }

private:
    void fitScreen(QSize screen);

    ScreenWatch *m_watch;
    VelkoTextField *m_field;
    VelkoButton *m_submit;
    VelkoGRAYButton *m_close;
};
