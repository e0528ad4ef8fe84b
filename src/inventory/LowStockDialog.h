#pragma once

#include "core/Json.h"

#include <QWidget>

// The stock alert after a sign-in sync: the dishes running low and the stock nearing its expiry
// date, each list under its heading only when it has entries. Skip closes it; no result.
class LowStockDialog : public QWidget
{
    Q_OBJECT
public:
    LowStockDialog(const Json &lowStock, const Json &expiryStock, QWidget *parent = nullptr);

    // The lines shown for one entry of each list.
    static QString lowStockLine(const Json &entry);
    static QString expiryLine(const Json &entry);
};
