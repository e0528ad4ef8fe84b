#pragma once

#include "history/OrderActionRules.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

// The action sheet of the order detail: the order's actions two to a row, then the print and
// share rows. An entry closes it with its action name.
class OrderActionSheet : public QWidget
{
    Q_OBJECT
public:
    OrderActionSheet(const OrderActionRules::Offered &offered, QWidget *context, QWidget *parent = nullptr);

    // The chosen action; none when the sheet was closed otherwise.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const OrderActionRules::Offered &offered);
};
