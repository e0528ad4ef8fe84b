#pragma once

#include "printsettings/MenuLayoutChoice.h"

#include <QWidget>

class QToolButton;

// The order-screen layout chooser: three picture cards; choosing one stores it and closes.
// Without a stored layout it has no back arrow, so it closes only by a choice.
class MenuUIDialog : public QWidget
{
    Q_OBJECT
public:
    explicit MenuUIDialog(PlaceOrderProvider &provider, QWidget *parent = nullptr);

    QToolButton *card(const QString &value) const;
    QToolButton *backButton() const { return m_back; }

private:
    QToolButton *menuRow(const MenuLayoutOption &option, bool landscape);
    void pick(const QString &value);

    MenuLayoutChoice m_choice;
    QToolButton *m_back = nullptr;
    QList<QToolButton *> m_cards;
};
