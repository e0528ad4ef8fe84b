#pragma once

#include "catalog/CuisinePojo.h"
#include "core/DbSchema.h"
#include "printing/KitchenPrinterPojo.h"

#include <QList>
#include <optional>

// Category kitchen printers. A row serves a category when its comma list holds that id as a
// whole item; the "-1" row serves every category but is expanded only where tickets are routed.
// Every operation runs in one transaction on the shared connection.
class DBPrinter
{
public:
    static constexpr const char *TABLE = DbSchema::Printer.name;
    static constexpr const char *CREATE_KP = DbSchema::Printer.create;

    // Whether a row serves every category.
    static bool isAllCat();
    // The first row serving the category, with its category names; for the "-1" row the ids and
    // names of the whole catalog. None for an empty id or one holding a comma.
    static std::optional<KitchenPrinterPojo> getCatPrinters(const QString &catId);
    // Every row with its category names: first those that need no look-up ("-1" and empty), then
    // the others, each in stored order.
    static QList<KitchenPrinterPojo> getPrinters();
    // The categories no row serves, in stored order.
    static QList<CuisinePojo> getCusines();
    // The new row id, -1 when the insert failed.
    static qint64 addPrinter(const KitchenPrinterPojo &printer);
    // Replaces the stored columns of the row with the printer's id; false when no row changed.
    [[nodiscard]] static bool updatePrinterCategory(const KitchenPrinterPojo &printer);
    [[nodiscard]] static bool deletePrinter(const QString &id);
    [[nodiscard]] static bool deleteAll();
    static int getPrinterCount();
};
