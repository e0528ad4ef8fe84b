/*
 * Draws a form's fields as a column of text fields and option groups and keeps the two sides in
 * step. Typing goes from a controller straight into the form's input, while option taps and picked
 * dates go through the form, whose changed() leads back to refresh(). The lists sized in the
 * constructor share the form's field index and hold nullptr where a field has no such part.
 * Controls are built once, so the form has to be loaded before its view is made.
 */
#include "customers/CustomFieldFormView.h"

#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The outlet names its custom fields in any script; their labels still start on the screen's
// reading side.
QString customFormInScreenDirection(const QString &text)
{
    // Qt takes a text's direction from its first strong character. The invisible mark in front
    // supplies that character, so an Arabic name on a left-to-right screen still starts on the
    // left.
    return (QGuiApplication::layoutDirection() == Qt::RightToLeft ? QChar(0x200F) : QChar(0x200E)) + text;
}

bool customFormPicksOnKey(QEvent *e)
{
    // The type is tested first because only a key event may be cast to QKeyEvent.
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

CustomFieldFormView::CustomFieldFormView(CustomFieldForm &form, Style style, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_style(style)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const QList<FieldPojo> &fields = m_form.fields;
    m_controls.fill(nullptr, fields.size());
    m_ctrls.fill(nullptr, fields.size());
    m_groups.fill(nullptr, fields.size());
    m_rows.fill(nullptr, fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        if (!CustomFieldForm::isShown(fields.at(i)))
            continue;
        QWidget *control = fields.at(i).input.kind == FieldInput::Kind::Text ? textControl(i) : optionsControl(i);
        m_controls[i] = control;
        column->addWidget(control);
    }
    connect(&m_form, &CustomFieldForm::changed, this, &CustomFieldFormView::refresh);
    // The option groups have a label but no rows yet at this point; the refresh() that follows
    // puts in the first ones.
    setPortrait(true);
    refresh();
}

QWidget *CustomFieldFormView::textControl(int i)
{
    const FieldPojo &field = m_form.fields.at(i);
    const QString type = field.fieldType.value_or(QString());
    VelkoTextField::Options opt;
    auto *ctrl = new VelkoTextController(field.input.text, this);
    m_ctrls[i] = ctrl;
    // Each edit is stored without sending changed(). That keeps refresh() from looping: its
    // setText() may come back through here, but it only writes the same text again.
    connect(ctrl, &VelkoTextController::textChanged, this, [this, i](const QString &text) {
        if (i < m_form.fields.size())
            m_form.fields[i].input.text = text;
    });
    opt.ctrl = ctrl;
    opt.validatorFun = [this, i](const QString &t) { return m_form.textError(i, t); };
    std::function<void()> pick;
    if (type == QLatin1String("number")) {
        opt.inputFormatter = new DigitsOnlyValidator;
        opt.textInputType = Qt::ImhDigitsOnly;
    } else if (type == QLatin1String("textarea")) {
        opt.minLine = 3;
        opt.maxLine = 5;
    } else if (type == QLatin1String("date_picker") || type == QLatin1String("date_time_picker")) {
        const bool withTime = type == QLatin1String("date_time_picker");
        opt.isReadOnly = true;
        opt.suffixIcon = withTime ? VelkoIcons::Clock : VelkoIcons::Calendar;
        // A QCoro task starts running when it is called, so the returned task can be dropped. The
        // picked text comes back through changed().
        pick = [this, i, withTime] { m_form.selectDate(i, withTime); };
        opt.onClick = pick;
    }
    auto *f = new VelkoTextField(customFormInScreenDirection(field.fieldName.value_or(QString())), opt);
    // Only the two date types set pick. Their editor is watched for keys, so the picker can be
    // opened without a tap.
    if (pick) {
        f->editor()->installEventFilter(this);
        m_pickOnKey.insert(f->editor(), pick);
    }
    return f;
}

// Builds the label and an empty box; showOptions() fills the box on each refresh. The label goes
// in first because setPortrait() sets the stretch of the label at position 0 and of the rows at
// position 1.
QWidget *CustomFieldFormView::optionsControl(int i)
{
    auto *box = new QWidget;
    auto *group = new QBoxLayout(QBoxLayout::TopToBottom, box);
    group->setContentsMargins(0, 4, 0, 4);
    group->setSpacing(4);
    const QString name = m_form.fields.at(i).fieldName.value_or(QString());
    auto *label = new QLabel(customFormInScreenDirection(m_style.colon ? name + u':' : name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(ColorHelper::font(m_style.labelSize, true));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().text.name()));
    group->addWidget(label);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("customerOptionRows"));
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    group->addWidget(rows);
    m_groups[i] = group;
    m_rows[i] = column;
    return box;
}

void CustomFieldFormView::showOptions(int i)
{
    QVBoxLayout *column = m_rows.value(i);
    if (!column || i >= m_form.fields.size())
        return;
    // The row tapped is still running its click: it goes once that has returned.
    while (QLayoutItem *item = column->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so the two are disposed of
        // separately. Hiding the widget at once keeps old rows from standing among the new ones
        // until the event loop deletes them.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const FieldPojo &field = m_form.fields.at(i);
    const bool radio = field.input.kind == FieldInput::Kind::Choice;
    for (const OptionsData &o : field.optionsData.value_or(QList<OptionsData>())) {
        const QString text = o.optionText.value_or(QString());
        // Index and text are captured by value because the row outlives this loop. A tap that
        // changes the form rebuilds these rows through changed() before it returns.
        auto tap = [this, i, text] { m_form.chooseOption(i, text); };
        QWidget *row = radio ? static_cast<QWidget *>(new VelkoRadio(field.input.text == text, text, 18, tap))
                             : new VelkoCheckBox(field.input.chosen.contains(text), true, false, text, 18, tap);
        column->addWidget(row);
    }
}

void CustomFieldFormView::refresh()
{
    // Both sizes bound the loop, since the form may have been loaded again with more or fewer
    // fields than this view has controls for.
    for (int i = 0; i < m_form.fields.size() && i < m_controls.size(); ++i) {
        if (VelkoTextController *ctrl = m_ctrls.value(i))
            ctrl->setText(m_form.fields.at(i).input.text);
        showOptions(i);
    }
}

void CustomFieldFormView::setPortrait(bool portrait)
{
    const bool above = portrait || m_style.labelAlwaysAbove;
    for (QBoxLayout *group : std::as_const(m_groups)) {
        if (!group)
            continue;
        group->setDirection(above ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        // Beside each other, label and rows share the width 1 to 2, so of 300 free pixels the
        // label gets about 100. Stacked, neither is stretched.
        group->setStretch(0, above ? 0 : 1);
        group->setStretch(1, above ? 0 : 2);
    }
}

bool CustomFieldFormView::eventFilter(QObject *o, QEvent *e)
{
    if (customFormPicksOnKey(e)) {
        // For an object that is not a date editor the hash gives an empty function, which tests
        // false, and the key goes on as usual. Returning true keeps a key that opened the picker
        // from the editor.
        if (const auto pick = m_pickOnKey.value(o)) {
            pick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
