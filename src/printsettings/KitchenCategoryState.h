#pragma once

#include "catalog/CuisinePojo.h"
#include "printing/KitchenPrinterPojo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The category kitchen printers screen without its widgets: the categories no printer serves yet,
// the ones ticked for a new printer (in the order ticked), and the printers.
class KitchenCategoryState
{
public:
    QList<CuisinePojo> available;
    QStringList chosen;
    QList<KitchenPrinterPojo> printers;
    bool allCategoryRow = false;

    void load();
    bool isChosen(const QString &categoryId) const { return chosen.contains(categoryId); }
    void toggle(const QString &categoryId);

    // The setup screen's tag for a new printer of the ticked categories; none while none is ticked.
    std::optional<QString> addTag() const;
    static QString allCategoriesTag();
    // Editing a printer keeps its categories.
    static QString editTag(const KitchenPrinterPojo &printer);

    // The setup screen stored a printer: the ticks are spent.
    void added();
    // Deletes the printer's row and loads again; false when the delete did not stand.
    [[nodiscard]] bool deletePrinter(const KitchenPrinterPojo &printer);
};
