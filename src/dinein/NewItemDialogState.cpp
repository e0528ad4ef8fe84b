/*
 * Picks the lines of a table order that still have to go to the kitchen and formats them as text.
 * The constructor runs the shared cart and offer lists, as they stand at that moment, through
 * linesToSend.
 */
#include "dinein/NewItemDialogState.h"

#include "core/AppConst.h"

namespace {

// tempQty holds the quantity already sent; a missing value on either side counts as empty text.
bool newItemQtyChanged(const DishOrderPojo &line)
{
    const QString qty = line.qty.value_or(QString());
    const QString sent = line.tempQty.value_or(QString());
    bool qtyOk = false;
    bool sentOk = false;
    const double a = qty.toDouble(&qtyOk);
    const double b = sent.toDouble(&sentOk);
    // "2" and "2.0" are the same quantity.
    if (qtyOk && sentOk)
        return a != b;
    // As soon as one side is not a number the texts are compared, so an empty sent quantity
    // against "1" counts as changed.
    return qty != sent;
}

} // namespace

QList<DishOrderPojo> NewItemDialogState::linesToSend(
    const QList<DishOrderPojo> &cart, const QList<DishOrderPojo> &offers)
{
    const QList<DishOrderPojo> all = cart + offers;
    QList<DishOrderPojo> fresh;
    QList<DishOrderPojo> changed;
    for (const DishOrderPojo &line : all) {
        if (line.isnew.value_or(false))
            fresh.append(line);
        else if (newItemQtyChanged(line))
            changed.append(line);
    }
    return fresh + changed;
}

QString NewItemDialogState::rowText(const DishOrderPojo &line)
{
    QString text = line.dishname.value_or(QString());
    if (JsonText::filled(line.prenm))
        text += u"\n\t\t"_qs + *line.prenm;
    return text;
}

QString NewItemDialogState::qtyText(const DishOrderPojo &line)
{
    return line.qty.value_or(QString());
}

NewItemDialogState::NewItemDialogState()
    : lines(linesToSend(AppConst::dishorederlist, AppConst::offerItemList))
{ }
