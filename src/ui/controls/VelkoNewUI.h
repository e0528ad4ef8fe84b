#pragma once

#include <QPushButton>
#include <functional>

// A dashboard tile: picture and bold white title on a box in the button colour.
class VelkoNewUI : public QPushButton
{
    Q_OBJECT
public:
    // Room for the landscape picture and the title.
    static constexpr int MIN_HEIGHT = 64;

    VelkoNewUI(const QString &title, const QString &image, std::function<void()> action, QWidget *parent = nullptr);
    // Picture and gap sizes follow the window's orientation.
    void setLandscape(bool landscape);

private:
    QString m_image;
};
