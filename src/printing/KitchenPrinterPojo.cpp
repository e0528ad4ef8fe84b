/*
 * Copies a category kitchen printer between a stored row and its record, with image mode stored as
 * the word "yes" or "no" and held as a flag, while the other columns stay optional texts.
 */
#include "printing/KitchenPrinterPojo.h"

#include "catalog/RecordText.h"

KitchenPrinterPojo KitchenPrinterPojo::fromMap(const QVariantMap &row)
{
    KitchenPrinterPojo p;
    p.id = RecordText::fromColumn(row, "id");
    p.categoryIds = RecordText::fromColumn(row, "category_id");
    p.printerName = RecordText::fromColumn(row, "printer_name");
    p.printerTitle = RecordText::fromColumn(row, "printer_title");
    p.printerDetail = RecordText::fromColumn(row, "printer_detail");
    p.paperWidth = RecordText::fromColumn(row, "paper_width");
    // The match is exact: "yes" turns image mode on, while "YES" or "1" leaves the printer on
    // text.
    p.imageMode = RecordText::fromColumn(row, "advance_printer") == QStringLiteral("yes");
    return p;
}

QVariantMap KitchenPrinterPojo::toMap() const
{
    return {{QStringLiteral("category_id"), RecordText::column(categoryIds)},
        {QStringLiteral("printer_name"), RecordText::column(printerName)},
        {QStringLiteral("printer_title"), RecordText::column(printerTitle)},
        {QStringLiteral("printer_detail"), RecordText::column(printerDetail)},
        {QStringLiteral("paper_width"), RecordText::column(paperWidth)},
        {QStringLiteral("advance_printer"), imageMode ? QStringLiteral("yes") : QStringLiteral("no")}};
}
