#pragma once

#include "orderentry/DineinCartItemState.h"

#include <QWidget>
#include <functional>

class PlaceOrderProvider;
class QLabel;
class QPushButton;
class QToolButton;
class VelkoQty;

// The cart row of a line already sent with a running table order: its kitchen status, saving and
// stock, and the controls the order still allows. The cart list builds one per stored line and
// does the changes through the callbacks.
class DineinCartItem : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> cancel; // cancels the line, after its confirmation
        std::function<void()> status; // opens the item status dialog
        std::function<void()> increase; // one more of the line
        std::function<void()> decrease; // one less of a line of more than one
    };

    // Fetches a network picture into the label at the given size; a failed load leaves it empty.
    using PictureLoad = std::function<void(QLabel *target, const QString &address, QSize size)>;
    // The loader rows use; an empty function puts back the plain download.
    static void setPictureLoad(PictureLoad load);

    // `stock` (kept by the cart list, may be null) must outlive the row's construction only.
    DineinCartItem(const DishOrderPojo &line, int position, DineinCartItemState::Order order, Callbacks callbacks,
        const PlaceOrderProvider &provider, DineinCartItemState::StockCache *stock = nullptr,
        QWidget *parent = nullptr);

    const DineinCartItemState &state() const { return m_state; }
    int position() const { return m_position; }

    QToolButton *cancelButton() const { return m_cancel; }
    QPushButton *statusChip() const { return m_chip; }
    VelkoQty *qty() const { return m_qty; }
    QLabel *picture() const { return m_picture; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *priceLabel() const { return m_price; }
    QLabel *stockLabel() const { return m_stockLine; }
    QLabel *savingLabel() const { return m_saving; }

private:
    void build();
    void minusClick();

    DineinCartItemState m_state;
    int m_position;
    Callbacks m_callbacks;
    QToolButton *m_cancel = nullptr;
    QPushButton *m_chip = nullptr;
    VelkoQty *m_qty = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_price = nullptr;
    QLabel *m_stockLine = nullptr;
    QLabel *m_saving = nullptr;
};
