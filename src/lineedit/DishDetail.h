#pragma once

#include "lineedit/DishDetailState.h"
#include "lineedit/DishPageParts.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

class ClockTimer;
class ComboUI;
class PlaceOrderProvider;
class PreUI;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class VelkoButton;
class VelkoQty;
class VelkoTextController;
class VelkoTextField;

// The page a punched dish opens when it needs more than a tap: options as chips, combo or
// package members, a changed name, an open price, a note and the quantity. A dish with options
// leaves as a placed line ("added"); any other dish hands its typed values back.
class DishDetail : public QWidget, public DishPageParts
{
    Q_OBJECT
public:
    // The first price in the title bar waits this long after opening.
    static constexpr int FIRST_PRICE_MS = 50;

    // Reads the currency and the price setting of `provider` once.
    DishDetail(const DishPojo &dish, bool couponMode, const PlaceOrderProvider &provider, QWidget *context = nullptr,
        QWidget *parent = nullptr);
    ~DishDetail() override;

    // Opens the page over the context's window. "added" when it placed the line; for a dish
    // without options the map {"qty", "changePrice", "note"} (and "changeName" when a name was
    // typed); none when closed by the title bar.
    static QCoro::Task<std::optional<QVariant>> open(
        QWidget *context, const DishPojo &dish, bool couponMode, const PlaceOrderProvider &provider);

    const DishDetailState &state() const { return m_state; }
    QWidget *titleBar() const { return m_titleBar; }
    QLabel *shownPrice() const { return m_shownPrice; }
    VelkoButton *addButton() const { return m_addButton; }

private:
    QWidget *titleRow();
    QWidget *contentUI();
    QWidget *footerUI();
    void renewStepper();
    void renewPrice();
    void selPre(const QString &preid, int maximum);
    QCoro::Task<void> openNote();
    void addClick();

    DishDetailState m_state;
    QPointer<QWidget> m_context;
    QString m_currency;
    bool m_showWithoutTax;
    VelkoTextController *m_nameCtrl;
    VelkoTextController *m_priceCtrl;
    VelkoTextController *m_noteCtrl;
    std::unique_ptr<ClockTimer> m_firstPrice;
    QWidget *m_titleBar = nullptr;
    QLabel *m_shownPrice = nullptr;
    QHBoxLayout *m_qtyRow = nullptr;
    VelkoButton *m_addButton = nullptr;
    bool m_noteOpen = false;
};
