#pragma once

#include "signin/OneFieldDialog.h"

#include <QCoro/QCoroTask>

// The support query form, shown when the support chat cannot be opened.
class ContactUsDialog : public OneFieldDialog
{
    Q_OBJECT
public:
    explicit ContactUsDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context);
};
