#pragma once

#include "catalog/DishOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class VelkoQty;

// The row of one new cart line, on a card: picture, name, options, price and the quantity
// stepper, then the dish's stock and the line's saving when there are any. It is built with the
// line and its position and keeps them; the cart list builds its rows anew when the cart changes.
class CartItem : public QFrame
{
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> tap; // the line outside the stepper
        std::function<void()> plus;
        std::function<void()> minus;
    };
    struct Look {
        QString currency; // ends in a blank
        bool showImage = false;
        bool showPriceWt = false;
    };
    CartItem(const DishOrderPojo &line, int position, Actions actions, Look look, QWidget *parent = nullptr);

    // A named, wrapping plain-text label of a cart row (also the offer cards').
    static QLabel *rowLabel(const QString &name, const QString &text, int size, bool bold = false);
    // The column of a card (also the offer cards') and its top row: picture, texts, quantity.
    struct CardRows {
        QVBoxLayout *outer;
        QHBoxLayout *top;
    };
    static CardRows cardRows(QWidget *card);
    // The dish's picture at the start of the top row, named `name`.
    static QLabel *cardPicture(QHBoxLayout *top, const QString &name, const QString &image);
    // The line's saving under the card, when it has one.
    static void cardSaving(QVBoxLayout *outer, const QString &name, const DishOrderPojo &line, const QString &currency);

    int position() const { return m_position; }
    QString stockText() const { return m_stock; }
    VelkoQty *stepper() const { return m_stepper; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void getStock();

    DishOrderPojo m_line;
    int m_position;
    Actions m_actions;
    QString m_stock;
    QLabel *m_picture = nullptr;
    QLabel *m_stockLabel = nullptr;
    VelkoQty *m_stepper = nullptr;
};
