/*
 * Holds the answers to a list of custom fields while they are edited, apart from the widgets that
 * show them. load() sets up the list; option taps, pickers and fill() then change the inputs and
 * send changed() so that a view can redraw. The inputs are copied into the fields' values by
 * completeFields(), so that or complete() has to run before answered() is read.
 */
#include "customers/CustomFieldForm.h"

#include "catalog/DBCustFields.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>

CustomFieldForm::CustomFieldForm(QObject *parent)
    : QObject(parent)
{ }

void CustomFieldForm::load()
{
    fields = DBCustFields::getList();
    emit changed();
}

bool CustomFieldForm::isShown(const FieldPojo &field)
{
    switch (field.input.kind) {
    case FieldInput::Kind::Text:
        return true;
    case FieldInput::Kind::Choice:
    case FieldInput::Kind::Choices:
        return field.optionsData && !field.optionsData->isEmpty();
    case FieldInput::Kind::None:
        break;
    }
    return false;
}

void CustomFieldForm::dropFocus()
{
    if (pickers.dropFocus)
        pickers.dropFocus();
}

void CustomFieldForm::chooseOption(int i, const QString &option)
{
    // The index comes from a row built earlier, and the list may have been loaded shorter since.
    if (i < 0 || i >= fields.size())
        return;
    dropFocus();
    FieldInput &in = fields[i].input;
    if (in.kind == FieldInput::Kind::Choice) {
        in.text = option;
    } else if (in.kind == FieldInput::Kind::Choices) {
        // A second tap takes the option out again. A new tick goes to the end, so tapping Blue and
        // then Red on an empty list keeps Blue, Red.
        if (in.chosen.contains(option))
            in.chosen.removeAll(option);
        else
            in.chosen.append(option);
    } else {
        return;
    }
    emit changed();
}

// With 2024-03-05 14:30:00 in a date and time field, the date picker is handed 5 March as its
// start and the time picker 14:30. Picking 7 March and 09:15 stores 2024-03-07 09:15:00.
QCoro::Task<void> CustomFieldForm::selectDate(int i, bool tmPicker)
{
    dropFocus();
    if (i < 0 || i >= fields.size())
        co_return;
    const QDateTime now = Platform::clock().now();
    const QString format = QString::fromLatin1(tmPicker ? DATE_TIME_FORMAT : DATE_FORMAT);
    QDateTime start;
    const QString text = fields.at(i).input.text;
    if (!text.isEmpty() && text != QLatin1String("null"))
        start
            = tmPicker ? QDateTime::fromString(text, format) : QDateTime(QDate::fromString(text, format), QTime(0, 0));
    // A text that does not read in the field's format starts where an empty one does.
    if (!start.isValid())
        start = emptyDateStartsYesterday ? QDateTime(now.date().addDays(-1), QTime(0, 0)) : now;
    if (!pickers.date)
        co_return;
    // While a picker is open the form may be destroyed or its list reloaded shorter. After each
    // wait self is tested first, because even reading the size of fields needs a living form.
    QPointer<CustomFieldForm> self(this);
    const std::optional<QDate> picked = co_await pickers.date(start.date(), QDate(1800, 1, 1), now.date());
    if (!self || !picked || i >= fields.size())
        co_return;
    // The date is stored at midnight before the time is asked for, so dismissing the time picker
    // leaves 2024-03-07 00:00:00 in the field.
    fields[i].input.text = QDateTime(*picked, QTime(0, 0)).toString(format);
    emit changed();
    if (!tmPicker || !pickers.time)
        co_return;
    const std::optional<QTime> time = co_await pickers.time(start);
    if (!self || !time || i >= fields.size())
        co_return;
    // Hour and minute are taken from the picked time; the seconds are written as 00.
    fields[i].input.text = QDateTime(*picked, QTime(time->hour(), time->minute())).toString(format);
    emit changed();
}

std::optional<QString> CustomFieldForm::textError(int i, const QString &text) const
{
    if (i < 0 || i >= fields.size() || fields.at(i).isRequired != 1 || !text.isEmpty())
        return std::nullopt;
    return tr_("empty_value");
}

void CustomFieldForm::fillQuietly(const QList<FieldPojo> &answers)
{
    // The blocker holds back every signal of this object until the method returns, so a view keeps
    // its old content until the caller's signal.
    const QSignalBlocker quiet(this);
    fill(answers);
}

void CustomFieldForm::fill(const QList<FieldPojo> &answers)
{
    for (FieldPojo &f : fields)
        f.prepareInput();
    for (const FieldPojo &answer : answers) {
        if (!JsonText::filled(answer.value))
            continue;
        // A field without an id must not pair with an answer without one, and two absent ids would
        // compare equal.
        const auto field = std::find_if(
            fields.begin(), fields.end(), [&answer](const FieldPojo &f) { return f.id && f.id == answer.id; });
        if (field == fields.end())
            continue;
        FieldInput &in = field->input;
        switch (in.kind) {
        case FieldInput::Kind::Text:
        case FieldInput::Kind::Choice:
            in.text = *answer.value;
            break;
        case FieldInput::Kind::Choices: {
            // Parts that are no option of the field are dropped.
            const QStringList parts = answer.value->split(QLatin1Char(','));
            // Walking the options instead of the parts gives option order: with Red, Green, Blue
            // and nothing ticked by default, the answer "Blue,Red" ticks Red, then Blue.
            for (const OptionsData &o : field->optionsData.value_or(QList<OptionsData>())) {
                const QString option = o.optionText.value_or(QString());
                if (parts.contains(option) && !in.chosen.contains(option))
                    in.chosen.append(option);
            }
            break;
        }
        case FieldInput::Kind::None:
            break;
        }
    }
    emit changed();
}

void CustomFieldForm::clear()
{
    for (FieldPojo &f : fields) {
        f.input.text.clear();
        f.input.chosen.clear();
        // The stored value goes too, or answered() would still return the answer collected before.
        f.value.reset();
    }
    emit changed();
}

QStringList CustomFieldForm::completeFields()
{
    QStringList missing;
    for (FieldPojo &f : fields) {
        const FieldInput &in = f.input;
        QString answer;
        switch (in.kind) {
        case FieldInput::Kind::Text:
            // A text is stored even when empty and is not reported as missing; textError() is what
            // speaks for a required one.
            f.value = in.text;
            continue;
        case FieldInput::Kind::Choice:
            answer = in.text;
            break;
        case FieldInput::Kind::Choices:
            answer = in.chosen.join(QLatin1Char(','));
            break;
        case FieldInput::Kind::None:
            continue;
        }
        // A choice the form does not show cannot be made, so it cannot hold the form up.
        if (answer.isEmpty() && f.isRequired == 1 && isShown(f))
            missing.append(f.fieldName.value_or(QString()));
        else
            f.value = answer;
    }
    return missing;
}

QList<FieldPojo> CustomFieldForm::answered() const
{
    QList<FieldPojo> out;
    for (const FieldPojo &f : fields)
        if (JsonText::filled(f.value))
            out.append(f);
    return out;
}

bool CustomFieldForm::complete()
{
    const QStringList missing = completeFields();
    if (missing.isEmpty())
        return true;
    ApiResponse::showMsg(tr_("enter_choose_value_for") + missing.join(QLatin1Char(',')));
    return false;
}
