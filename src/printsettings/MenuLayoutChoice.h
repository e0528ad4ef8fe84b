#pragma once

#include <QList>
#include <QString>

class PlaceOrderProvider;

struct MenuLayoutOption {
    const char *captionKey;
    QString value;
    QString portraitPicture;
    QString landscapePicture;
};

// The order-screen layout stored as `menu_ui`, read once when the chooser opens.
class MenuLayoutChoice
{
public:
    explicit MenuLayoutChoice(PlaceOrderProvider &provider);

    static const QList<MenuLayoutOption> &options();

    QString current() const { return m_current; }
    // A layout was stored before the chooser opened: it may be left without choosing.
    bool hadLayout() const { return !m_initial.isEmpty(); }
    // Stores `value` unless it is already current; true when stored (the chooser then closes).
    bool choose(const QString &value);

private:
    PlaceOrderProvider &m_provider;
    QString m_initial;
    QString m_current;
};
