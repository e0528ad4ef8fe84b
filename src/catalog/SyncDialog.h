#pragma once

#include <QWidget>

class AppScope;

class SyncDialog : public QWidget
{
    Q_OBJECT
public:
    SyncDialog(AppScope &scope, bool fromHome, QWidget *parent = nullptr);
};
