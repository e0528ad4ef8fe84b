#pragma once

#include "lineedit/CustomQtyPriceState.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class PlaceOrderProvider;
class QBoxLayout;
class QLabel;
class ScreenWatch;
class VelkoButton;
class VelkoKeyPadNew;
class VelkoQty;
class VelkoTextController;
class VelkoTextField;

// Asks for a quantity, an open price per piece and, where the dish allows it, a changed name
// before a dish sold by the piece becomes a cart line; from the line editor only the quantity.
// It adds nothing itself: the typed values go back to the opener as a map of texts.
class CustomQtyPrice : public QWidget
{
    Q_OBJECT
public:
    // Reads the currency and the price setting of `provider` once, for the title bar.
    CustomQtyPrice(const DishPojo &dish, bool showQty, bool fromEdit, std::optional<QString> startQty,
        const PlaceOrderProvider &provider, QWidget *context = nullptr, QWidget *parent = nullptr);

    // Opens the dialog over the context's window. The map when confirmed; none when closed by
    // the title bar or a tap outside.
    static QCoro::Task<std::optional<QVariantMap>> open(QWidget *context, const DishPojo &dish, bool showQty,
        bool fromEdit, std::optional<QString> startQty, const PlaceOrderProvider &provider);

    const CustomQtyPriceState &state() const { return m_state; }
    QWidget *titleBar() const { return m_titleBar; }
    VelkoTextField *nameField() const { return m_nameField; }
    QWidget *priceTabChip() const { return m_priceTabChip; }
    QWidget *qtyTabChip() const { return m_qtyTabChip; }
    QWidget *pricePane() const { return m_pricePane; }
    QWidget *qtyPane() const { return m_qtyPane; }
    VelkoTextField *priceField() const { return m_priceField; }
    VelkoKeyPadNew *priceKeypad() const { return m_priceKeypad; }
    VelkoKeyPadNew *qtyKeypad() const { return m_qtyKeypad; }
    VelkoQty *qtyStepper() const { return m_qtyStepper; }
    VelkoButton *addButton() const { return m_addButton; }

    // The width is fixed, so the height is known: the dialog's card would ask a height for its
    // own, wider width instead.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void fitScreen(QSize screen);
    void relayout();
    void build();
    QWidget *priceUI();
    QWidget *qtyUI();
    QWidget *btnUI();
    QWidget *titleRow(const PlaceOrderProvider &provider);
    void renewPriceKeypad();
    void renewQtyPane();
    void fitKeypads();
    void confirm();

    CustomQtyPriceState m_state;
    QPointer<QWidget> m_context;
    VelkoTextController *m_nameCtrl;
    VelkoTextController *m_priceCtrl;
    ScreenWatch *m_watch;
    QBoxLayout *m_sectionSlot = nullptr;
    QWidget *m_section = nullptr;
    QWidget *m_titleBar = nullptr;
    VelkoTextField *m_nameField = nullptr;
    QWidget *m_priceTabChip = nullptr;
    QWidget *m_qtyTabChip = nullptr;
    QWidget *m_pricePane = nullptr;
    QWidget *m_qtyPane = nullptr;
    VelkoTextField *m_priceField = nullptr;
    VelkoKeyPadNew *m_priceKeypad = nullptr;
    VelkoKeyPadNew *m_qtyKeypad = nullptr;
    VelkoQty *m_qtyStepper = nullptr;
    VelkoButton *m_addButton = nullptr;
    // What the shown section was built for; a layout that changes none of it keeps the section.
    struct Shape {
        bool portrait, tabs, price, qty;
        bool operator==(const Shape &) const = default;
    };
    std::optional<Shape> m_builtShape;
    // The keypads' height where the dialog would otherwise run off a short screen.
    int m_keypadCap = QWIDGETSIZE_MAX;
};
