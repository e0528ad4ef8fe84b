#pragma once

#include "signin/Type.h"
#include "signup/FormRules.h"
#include "ui/fields/VelkoTextField.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <functional>
#include <optional>

class AppScope;
class QVBoxLayout;
class VelkoForm;

// The form block of the sign-up, profile and quote screens: the bar with its back control over the form,
// fields that save into the screen's values, Enter that walks the fields, and the business-type list.
namespace FormPage {

// Puts the bar and the form into screen (in a scroll area when scroll is on); returns the form's column.
QVBoxLayout *build(QWidget *screen, AppScope &scope, const QString &title, VelkoForm *&form, bool scroll = true);

// A field that starts with *value (unless o has a controller) and saves back into it.
VelkoTextField *textField(const char *label, QString *value, FormRules::Check check = {},
    Qt::InputMethodHints hints = Qt::ImhNone, VelkoTextField::Options o = {});

// A phone number field: the phone keyboard, and digits only whatever is typed or pasted.
VelkoTextField *phoneField(
    const char *label, QString *value, FormRules::Check check = {}, VelkoTextField::Options o = {});

// Enter in a field moves to the next editable one of the list; in the last editable one it runs submit.
void chainReturn(QWidget *screen, const QList<VelkoTextField *> &fields, std::function<void()> submit);

// The business-type list over context: the picked type, or none.
QCoro::Task<std::optional<Type>> pickType(QWidget *context, QList<Type> types);

} // namespace FormPage
