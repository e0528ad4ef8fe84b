#include "lineedit/LineEditParts.h"

#include "core/AppLocalizations.h"
#include "ui/fields/DecimalTextInputFormatter.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStyle>

namespace LineEditParts {

QLabel *label(const QString &text, int size, bool bold)
{
    auto *l = new QLabel(text);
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
    VelkoTextField::Options opt;
    opt.ctrl = ctrl;
    opt.hintTxt = tr_("enter_amount_value");
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    opt.inputFormatter = new DecimalTextInputFormatter;
    opt.maxLine = 1;
    return new VelkoTextField(tr_("change_price_per_qty"), opt);
}

} // namespace LineEditParts
