/*
 * Builds the small pieces the line dialogs share: labels, one-line fields and unit chips, and
 * takes a used piece away again. Labels, fields and the chip row are returned without a parent, so
 * the caller owns them until it puts them in a layout. Nothing is remembered between calls.
 */
#include "lineedit/LineEditParts.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace LineEditParts {

QLabel *label(const QString &text, int size, bool bold)
{
    auto *l = new QLabel(text);
    // Names come from data, so a character such as "<" must show as itself and not start markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    l->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

VelkoTextField *nameField(VelkoTextController *ctrl, bool autofocus)
{
    VelkoTextField::Options opt;
    opt.ctrl = ctrl;
    opt.hintTxt = tr_("item_name");
    opt.autofocus = autofocus;
    opt.maxLine = 1;
    return new VelkoTextField(tr_("change_item_name"), opt);
}

VelkoTextField *openPriceField(VelkoTextController *ctrl)
{
    return amountField(ctrl, tr_("change_price_per_qty"), tr_("enter_amount_value"), AmountInput::money());
}

VelkoTextField *amountField(VelkoTextController *ctrl, const QString &label, const QString &hint,
    const AmountInput &amount, std::function<void(const QString &)> onChange)
{
    VelkoTextField::Options opt;
    opt.ctrl = ctrl;
    opt.onChange = std::move(onChange);
    opt.hintTxt = hint;
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    opt.amount = amount;
    opt.maxLine = 1;
    return new VelkoTextField(label, opt);
}

QHBoxLayout *unitChipRow(QWidget *owner, bool usedChosen, bool twoUnits, const QString &usedName,
    const QString &purchaseName, const std::function<void(bool used)> &choose, QList<QWidget *> &chips)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    const auto chip = [&](const QString &name, bool used) {
        // `choose` is copied into the chip's handler because the tap comes long after this call
        // has returned. The outer lambda may capture by reference, as it runs only here.
        QWidget *c = velkoCustom::velkoChip(owner, usedChosen == used, name, [choose, used] { choose(used); });
        c->setFixedHeight(50);
        chips.append(c);
        row->addWidget(c);
    };
    // With a single unit, only the purchase chip is made and `chips` grows by one entry instead of
    // two.
    if (twoUnits)
        chip(usedName, true);
    chip(purchaseName, false);
    row->addStretch(1);
    return row;
}

void retire(QWidget *part)
{
    // Null is accepted, so callers can pass a part that was not built.
    if (!part)
        return;
    // Deletion waits for the event loop; until then the part would still be seen and take up room.
    part->hide();
    part->deleteLater();
}

} // namespace LineEditParts
