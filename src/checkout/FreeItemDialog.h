#pragma once

#include "catalog/DishPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class VelkoButton;
class VelkoButtonRed;
class VelkoCheckBox;

// Picks the one dish a "free_items" bill offer gives away, from the offer's dishes.
class FreeItemDialog : public QWidget
{
    Q_OBJECT
public:
    FreeItemDialog(QList<DishPojo> dishes, std::optional<DishPojo> chosen, QWidget *parent = nullptr);
    // The dish saved, or none when closed otherwise.
    static QCoro::Task<std::optional<DishPojo>> open(
        QWidget *context, QList<DishPojo> dishes, std::optional<DishPojo> chosen);

    const std::optional<DishPojo> &selected() const { return m_selected; }
    QList<VelkoCheckBox *> rows() const { return m_rows; }
    VelkoButton *saveButton() const { return m_save; }
    VelkoButtonRed *closeButton() const { return m_close; }

private:
    void redraw();
    void save();

    QList<DishPojo> m_dishes;
    std::optional<DishPojo> m_selected;
    QList<VelkoCheckBox *> m_rows;
    VelkoButton *m_save = nullptr;
    VelkoButtonRed *m_close = nullptr;
};
