#pragma once

#include <QWidget>

class AppScope;

class ChooseKitchenDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ChooseKitchenDialog(AppScope &scope, QWidget *parent = nullptr);
};
