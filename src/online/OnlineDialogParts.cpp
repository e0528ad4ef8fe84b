/*
 * Builds the shared pieces of the dialogs: the titled column, the width limits, the button row and
 * a scrolling list of minute radios. A minute list comes together in order: minuteRows() makes the
 * empty parts, addMinutes() appends the radios, and addCustomField() adds the last row and places
 * the finished scroll area in the column. selectMinutes() can then be called whenever the choice
 * changes.
 */
#include "online/OnlineDialogParts.h"

#include "core/AppLocalizations.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace OnlineDialogParts {

QVBoxLayout *column(QWidget *dialog, const QString &title)
{
    auto *l = new QVBoxLayout(dialog);
    // No side margins, so the title bar reaches both edges; the rows and the buttons bring their
    // own 20 pixels.
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(title, dialog, nullptr, [dialog] { VelkoDialog::pop(dialog); }));
    return l;
}

QPushButton *submitButton(const QString &name, std::function<void()> tap)
{
    const int bottomMargin = 0;
    const bool rounded = true;
    auto *submit = new VelkoButton(tr_("btn_submit").toUpper(), std::move(tap), bottomMargin, nullptr, rounded);
    submit->setObjectName(name);
    return submit;
}

VelkoTextField *addCustomField(MinuteRows &rows, QVBoxLayout *column, const QString &label,
    VelkoTextField::Options options, const char *emptyKey, const QString &name)
{
    // The key is kept as a bare pointer, so its text must outlive the field, as a string literal
    // does. It is translated when the check runs, not when the field is made.
    options.validatorFun = [emptyKey](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_(emptyKey);
        return std::nullopt;
    };
    auto *field = new VelkoTextField(label, options);
    field->setObjectName(name);
    field->setVisible(false);
    rows.rows->addWidget(field);
    rows.scroll->setWidget(rows.body);
    column->addWidget(rows.scroll, 1);
    return field;
}

int fitContextBox(QWidget *dialog, QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    // On a screen 320 wide `most` is 288, so context box widths of 300 and 500 both come out as
    // 288. The outer qMax keeps the maximum from falling below the minimum.
    const int least = int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), most));
    const int widest = qMax(least, int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), most)));
    dialog->setMinimumWidth(least);
    dialog->setMaximumWidth(widest);
    return widest;
}

void addActions(QVBoxLayout *column, QWidget *close, QWidget *submit)
{
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(20, 8, 20, 0);
    actions->setSpacing(12);
    actions->addWidget(close, 1);
    actions->addWidget(submit, 1);
    column->addLayout(actions);
}

MinuteRows minuteRows()
{
    MinuteRows out;
    out.scroll = new FitScrollArea;
    out.scroll->viewport()->setAutoFillBackground(false);
    out.body = new QWidget;
    out.body->setStyleSheet(QStringLiteral("background:transparent;"));
    out.rows = new QVBoxLayout(out.body);
    out.rows->setContentsMargins(20, 12, 20, 8);
    out.rows->setSpacing(4);
    return out;
}

void addMinutes(MinuteRows &rows, const QList<std::pair<QString, int>> &labelled, std::function<void(int)> select)
{
    for (const auto &[label, minutes] : labelled) {
        // Each radio holds its own copy of `select` and of its minutes, so the caller's list may
        // go once this returns.
        auto *radio = new VelkoRadio(false, label, 18, [select, minutes] { select(minutes); });
        radio->setMinimumHeight(48);
        rows.rows->addWidget(radio);
        // The two lists grow together, because selectMinutes() pairs them by position.
        rows.radios << radio;
        rows.minutes << minutes;
    }
}

void selectMinutes(const QList<VelkoRadio *> &radios, const QList<int> &minutes, int selected)
{
    // With the minutes 10, 20 and 30, selecting 20 marks the second radio alone; a value that is
    // not in the list clears them all.
    for (int i = 0; i < radios.size(); ++i)
        radios.at(i)->setSelected(minutes.at(i) == selected);
}

} // namespace OnlineDialogParts
