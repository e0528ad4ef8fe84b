#pragma once

#include <QWidget>

// A group of form fields validated and saved together when the form's main button is pressed.
class VelkoForm : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Validates every field inside (all of them, so each shows its message); true when all are valid.
    // Inside a scroll area, the top-most invalid field is scrolled into view.
    bool validate();
    void save();
    // The press of the form's main button: validates every field, then drops the keyboard focus
    // inside `screen` and saves. False (nothing saved) while a field is invalid.
    bool submit(QWidget *screen);
};
