#pragma once

#include <QPushButton>
#include <functional>

// Main-colour button with an add icon and a label of at most two lines.
class VelkoAddBtn : public QPushButton
{
    Q_OBJECT
public:
    VelkoAddBtn(const QString &label, std::function<void()> action, QWidget *parent = nullptr);
    // The icon and label's own size: a push button's hint knows nothing of its layout.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A wrapped label never makes it shorter than a finger.
    int heightForWidth(int w) const override;
};
