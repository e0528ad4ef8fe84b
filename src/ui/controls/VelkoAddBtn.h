#pragma once

#include <QPushButton>
#include <functional>

// Main-colour button with an add icon and a label of at most two lines.
class VelkoAddBtn : public QPushButton
{
    Q_OBJECT
public:
    VelkoAddBtn(const QString &label, std::function<void()> action, QWidget *parent = nullptr);
};
