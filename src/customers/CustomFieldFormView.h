#pragma once

#include "customers/CustomFieldForm.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QVBoxLayout;
class VelkoTextController;

// The widgets of a CustomFieldForm: one labelled text field per text kind (digits only for
// "number", 3 to 5 lines for "textarea", a picker on tap or Enter for the two date kinds) and a
// label with one radio or check row per option. The text fields validate inside the VelkoForm the
// view stands in; the view shows the form again whenever the form changes.
class CustomFieldFormView : public QWidget
{
    Q_OBJECT
public:
    struct Style {
        bool colon = true; // the option label ends in ":"
        bool labelAlwaysAbove = false; // else beside the rows in landscape
        int labelSize = 18;
    };

    // `form` outlives the view.
    CustomFieldFormView(CustomFieldForm &form, Style style, QWidget *parent = nullptr);

    // The label above the option rows in portrait, before them otherwise.
    void setPortrait(bool portrait);
    // The control of field i: its text field, or the box of its option rows; nullptr when the
    // field shows none.
    QWidget *control(int i) const { return m_controls.value(i); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *textControl(int i);
    QWidget *optionsControl(int i);
    void showOptions(int i);
    void refresh();

    CustomFieldForm &m_form;
    Style m_style;
    QList<QWidget *> m_controls; // by field index
    QList<VelkoTextController *> m_ctrls; // by field index; nullptr for option fields
    QList<QBoxLayout *> m_groups; // by field index: the label and the rows of an option field
    QList<QVBoxLayout *> m_rows; // by field index
    QHash<QObject *, std::function<void()>> m_pickOnKey; // the date fields' editors
};
