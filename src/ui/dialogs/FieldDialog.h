#pragma once

#include "ui/fields/VelkoTextField.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class VelkoButton;
class VelkoForm;

// A dialog that asks for one text: an app bar with its title and close button, one field and a
// submit button that validates the field and closes the dialog with the text typed.
class FieldDialog : public QWidget
{
    Q_OBJECT
public:
    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    // Validates; when valid, takes the keyboard focus away, saves the form and closes with the text.
    void submit();

protected:
    // The field's own `savelVal` is replaced: the dialog keeps what it saves.
    FieldDialog(const QString &title, const QString &label, VelkoTextField::Options options, QWidget *context,
        QWidget *parent);
    // Takes `dialog` over; the text typed, or none when it is closed otherwise.
    static QCoro::Task<std::optional<QString>> run(QWidget *context, FieldDialog *dialog);

private:
    VelkoForm *m_form;
    VelkoTextField *m_field;
    VelkoButton *m_submit;
    QString m_value;
};
