/*
 * Makes and opens the item form through a replaceable maker function, kept in one static that
 * make() and setMake() share.
 */
#include "itemmaster/ItemForm.h"

#include "itemmaster/ItemScreen.h"
#include "ui/host/velkoAlert.h"

namespace {
ItemForm::Make &itemFormMake()
{
    static ItemForm::Make make;
    return make;
}
} // namespace

QWidget *ItemForm::make(const std::optional<Json> &record, QWidget *context)
{
    // An empty maker tests false, so ItemScreen is used until one is set.
    if (itemFormMake())
        return itemFormMake()(record, context);
    return new ItemScreen(record, context);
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
