#pragma once

#include <QWidget>

class OutletLoginDialog : public QWidget
{
    Q_OBJECT
public:
    explicit OutletLoginDialog(QWidget *parent = nullptr);
};
