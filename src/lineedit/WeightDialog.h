#pragma once

#include "lineedit/WeightDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class PlaceOrderProvider;
class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;
class VelkoQty;
class VelkoTextController;
class VelkoTextField;

// Sells one dish by weight: weight chips or a typed weight, or amount chips or a typed amount,
// and a portion count. It appends the line to the cart itself and closes with "added".
class WeightDialog : public QWidget
{
    Q_OBJECT
public:
    WeightDialog(const DishPojo &dish, std::optional<QString> prefillWeight, std::optional<QString> prefillCount,
        const PlaceOrderProvider &provider, QWidget *context = nullptr, QWidget *parent = nullptr);

    // "added" once the line is in the cart; none when closed otherwise.
    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, const DishPojo &dish,
        std::optional<QString> prefillWeight, std::optional<QString> prefillCount, const PlaceOrderProvider &provider);

    const WeightDialogState &state() const { return m_state; }
    QList<QWidget *> weightChips() const { return m_weightChips; }
    QList<QWidget *> amountChips() const { return m_amountChips; }
    QList<QWidget *> unitChips() const { return m_unitChips; }
    QWidget *customWeightButton() const { return m_customWeight; }
    QWidget *customAmountButton() const { return m_customAmount; }
    VelkoTextField *weightField() const { return m_weightField; }
    VelkoTextField *amountField() const { return m_amountField; }
    VelkoTextField *openPriceField() const { return m_openPriceField; }
    VelkoQty *qtyStepper() const { return m_qty; }
    QLabel *priceLine() const { return m_priceLine; }
    QLabel *weightLine() const { return m_weightLine; }
    VelkoButton *addButton() const { return m_addButton; }

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QCoro::Task<void> start();
    void fitScreen(QSize screen);
    void rebuild();
    void refreshLines();
    QWidget *weUI();
    QWidget *priceUI();
    QWidget *footerUI();
    QWidget *chipGrid(const QStringList &texts, int selected, bool weight);
    // A column of the two: `inner` (the chips and what goes under them) scrolls, the custom
    // button stays below it.
    QWidget *chipColumn(QWidget *inner, QScrollArea *&scroll, QWidget *&custom, std::function<void()> onCustom);
    void addClick();

    WeightDialogState m_state;
    QPointer<QWidget> m_context;
    QString m_currency;
    bool m_showPriceWt = false;
    bool m_portrait = false;
    bool m_closing = false;
    ScreenWatch *m_watch;
    VelkoTextController *m_nameCtrl;
    VelkoTextController *m_openPriceCtrl;
    VelkoTextController *m_weightCtrl;
    VelkoTextController *m_amountCtrl;
    QVBoxLayout *m_columnsSlot = nullptr;
    QWidget *m_columns = nullptr;
    QScrollArea *m_weightScroll = nullptr;
    QScrollArea *m_amountScroll = nullptr;
    QList<QWidget *> m_weightChips;
    QList<QWidget *> m_amountChips;
    QList<QWidget *> m_unitChips;
    QWidget *m_customWeight = nullptr;
    QWidget *m_customAmount = nullptr;
    VelkoTextField *m_weightField = nullptr;
    VelkoTextField *m_amountField = nullptr;
    VelkoTextField *m_openPriceField = nullptr;
    VelkoQty *m_qty = nullptr;
    QWidget *m_qtySlot = nullptr;
    QLabel *m_priceLine = nullptr;
    QLabel *m_weightLine = nullptr;
    VelkoButton *m_addButton = nullptr;
};
