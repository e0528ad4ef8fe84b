#pragma once

#include "core/Json.h"

#include <QMetaType>
#include <QVariantMap>

// One category kitchen printer: a printer record with a title, serving a comma list of category
// ids, or "-1" for every category.
struct KitchenPrinterPojo {
    static inline const QString allCategories = QStringLiteral("-1");

    OptText id;
    OptText categoryIds;
    OptText printerName; // the record's device type
    OptText printerTitle;
    OptText printerDetail; // the printer record text
    OptText categoryNames; // not stored: filled by the queries for display
    OptText paperWidth;
    bool imageMode = false;

    // A row without an image-mode value prints text.
    static KitchenPrinterPojo fromMap(const QVariantMap &row);
    // The stored columns without the id.
    QVariantMap toMap() const;
};

Q_DECLARE_METATYPE(KitchenPrinterPojo)
