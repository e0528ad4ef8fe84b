/*
 * Builds the common parts of a form screen and ties its fields to variables the caller owns. A
 * screen calls build for the column, fills it with fields from textField and phoneField, then
 * hands the finished fields to chainReturn. The save callbacks keep the value pointers, so those
 * variables must live as long as the fields.
 */
#include "signup/FormPage.h"

#include "core/AppLocalizations.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoForm.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

// Sets form before returning, so the caller's member is usable at once. The back control keeps a
// reference to scope, which must outlive the screen, and looks up the navigator only when pressed.
QVBoxLayout *FormPage::build(QWidget *screen, AppScope &scope, const QString &title, VelkoForm *&form, bool scroll)
{
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(velkoAppBar::velkoAP(title, screen, nullptr, [&scope] {
        if (scope.navigator())
            scope.navigator()->pop();
    }));
    form = new VelkoForm;
    if (scroll) {
        auto *area = new QScrollArea(screen);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(form);
        outer->addWidget(area, 1);
    } else {
        outer->addWidget(form, 1);
    }
    auto *l = new QVBoxLayout(form);
    l->setContentsMargins(24, 16, 24, 16);
    l->setSpacing(12);
    return l;
}

VelkoTextField *FormPage::textField(
    const char *label, QString *value, FormRules::Check check, Qt::InputMethodHints hints, VelkoTextField::Options o)
{
    // With a controller the starting text is left to it, and *value is only written on save.
    if (!o.ctrl)
        o.val = *value;
    o.textInputType = hints;
    o.validatorFun = std::move(check);
    o.savelVal = [value](const QString &t) { *value = t; };
    auto *field = new VelkoTextField(tr_(label), std::move(o));
    // Every field of these forms keeps the line, so they are evenly spaced.
    field->frame()->reserveErrorLine();
    return field;
}

VelkoTextField *FormPage::phoneField(
    const char *label, QString *value, FormRules::Check check, VelkoTextField::Options o)
{
    o.inputFormatter = new DigitsOnlyValidator;
    return textField(label, value, std::move(check), Qt::ImhDialableCharactersOnly, std::move(o));
}

// Whether a field is editable is judged once, at this call. For brand, read-only city and outlets,
// Enter in brand goes to outlets, and Enter there submits.
void FormPage::chainReturn(QWidget *screen, const QList<VelkoTextField *> &fields, std::function<void()> submit)
{
    QList<QLineEdit *> edits;
    for (VelkoTextField *f : fields)
        if (f->lineEdit() && !f->lineEdit()->isReadOnly())
            edits.append(f->lineEdit());
    for (qsizetype i = 0; i < edits.size(); ++i) {
        QLineEdit *next = i + 1 < edits.size() ? edits.at(i + 1) : nullptr;
        QObject::connect(edits.at(i), &QLineEdit::returnPressed, screen, [next, submit] {
            if (next)
                next->setFocus(Qt::TabFocusReason);
            else
                submit();
        });
    }
}

// Takes its own copy of the types, so the picked index still fits the list if the caller's changes
// while the dialog is open.
QCoro::Task<std::optional<Type>> FormPage::pickType(QWidget *context, QList<Type> types)
{
    QStringList names;
    for (const Type &t : std::as_const(types))
        names.append(t.type);
    const std::optional<int> i = co_await PickListDialog::pick(context, tr_("select_type_of_business"), names);
    if (!i)
        co_return std::nullopt;
    co_return types.at(*i);
}
