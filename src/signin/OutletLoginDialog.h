#pragma once

#include "signin/OneFieldDialog.h"

#include <QCoro/QCoroTask>

// Asks for the outlet password; closes with true once the service accepts it.
class OutletLoginDialog : public OneFieldDialog
{
    Q_OBJECT
public:
    explicit OutletLoginDialog(QWidget *parent = nullptr);

    // The admin guard: true at once while askpin is off, else only when the dialog over
    // `context` closes with true.
    static QCoro::Task<bool> guard(QWidget *context);
};
