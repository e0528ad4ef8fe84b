#include "itemmaster/ItemForm.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
ItemForm::Make &itemFormMake()
{
    static ItemForm::Make make;
    return make;
}

// Stands in for the item form until that form exists.
QWidget *itemFormStandIn(const std::optional<Json> &record, QWidget *context)
{
    auto *part = new QWidget;
    part->setObjectName(QStringLiteral("itemFormPlaceholder"));
    AlertParts::fitWidth(part, context, 1 / 2.5);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(velkoAppBar::velkoAP(tr_(record ? "modify_item" : "add_new_item"), context));
    auto *text = new QLabel(tr_("screen_not_available"), part);
    text->setFont(ColorHelper::font(16));
    text->setWordWrap(true);
    text->setContentsMargins(16, 16, 16, 16);
    column->addWidget(text);
    return part;
}
} // namespace

QWidget *ItemForm::make(const std::optional<Json> &record, QWidget *context)
{
    if (itemFormMake())
        return itemFormMake()(record, context);
    return itemFormStandIn(record, context);
}

void ItemForm::setMake(Make make)
{
    itemFormMake() = std::move(make);
}

QCoro::Task<std::optional<QVariant>> ItemForm::open(QWidget *context, std::optional<Json> record)
{
    QWidget *part = make(record, context);
    co_return co_await velkoAlert::openAlertDialog(context, part);
}
