#pragma once

#include "catalog/DishPojo.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

// One dish's stock on this terminal, read from the local dish row; closes with its close box.
class ShowStockDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ShowStockDialog(const DishPojo &dish, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context, DishPojo dish);

    QString stockText() const;

private:
    void getData();

    DishPojo m_dish;
    QLabel *m_stock = nullptr;
};
