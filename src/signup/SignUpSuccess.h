#pragma once

#include <QWidget>

// Thanks for registering and asks to confirm the e-mail address.
class SignUpSuccess : public QWidget
{
    Q_OBJECT
public:
    explicit SignUpSuccess(const QString &email, QWidget *parent = nullptr);
};
