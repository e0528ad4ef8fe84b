#pragma once

#include "lineedit/DishPageParts.h"
#include "lineedit/UpdateDishState.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class ComboUI;
class PlaceOrderProvider;
class PreUI;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;
class VelkoKeyPad;
class VelkoQty;
class VelkoTextController;
class VelkoTextField;

// The box a cart line opens for editing: name, open price, options, combo and package members,
// note and preset comments, quantity, item discount or complimentary, and remove. The save puts a
// new line in the edited line's slot and closes with "updated"; remove closes with "removed" and
// leaves the removal to the opener.
class UpdateDish : public QWidget, public DishPageParts
{
    Q_OBJECT
public:
    static inline const QString UPDATED = QStringLiteral("updated");
    static inline const QString REMOVED = QStringLiteral("removed");

    // Loads the line at once (the catalog reads are synchronous), so the first paint shows it.
    UpdateDish(const DishOrderPojo &line, int index, bool isOffer, const PlaceOrderProvider &provider,
        QWidget *context = nullptr, QWidget *parent = nullptr);
    ~UpdateDish() override;

    // Opens the box over the context's window: "updated", "removed", or none when closed
    // without either.
    static QCoro::Task<std::optional<QString>> open(
        QWidget *context, const DishOrderPojo &line, int index, bool isOffer, const PlaceOrderProvider &provider);

    const UpdateDishState &state() const { return m_state; }
    QLabel *titlePrice() const { return m_titlePrice; }
    QLabel *notFound() const { return m_notFound; }
    QWidget *keypadButton() const { return m_keypadButton; }
    QWidget *commentLink() const { return m_commentLink; }
    QWidget *discountSection() const { return m_discountSection; }
    QWidget *perRadio() const { return m_perRadio; }
    QWidget *amountRadio() const { return m_amountRadio; }
    // The per-cent chip with that text as last laid out, or nullptr.
    QWidget *chip(const QString &text) const { return m_chips.value(text); }
    VelkoTextField *perField() const { return m_perField; }
    VelkoTextField *amountField() const { return m_amountField; }
    QWidget *removeButton() const { return m_removeButton; }
    QWidget *saveButton() const { return m_saveButton; }
    QWidget *complimentarySwitch() const { return m_complimentarySwitch; }
    // The weight section of a weighed line.
    QWidget *weightTab() const { return m_weightTab; }
    QWidget *priceTab() const { return m_priceTab; }
    QLabel *weighLine() const { return m_weighLine; }
    QList<QWidget *> unitChips() const { return m_unitChips; }
    VelkoTextField *weightField() const { return m_weightField; }
    VelkoTextField *weighAmountField() const { return m_weighAmountField; }
    VelkoKeyPad *weightKeypad() const { return m_weightKeypad; }

    // The width is fixed, so the height is known: the dialog's card would ask a height for its
    // own, wider width instead.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QWidget *weightUI();
    QWidget *titleRow();
    QWidget *contentUI();
    void contentParts(QVBoxLayout *l);
    void footerUI(QVBoxLayout *l);
    void discountUI(QVBoxLayout *l);
    // Builds the box's content again from the state, keeping the scroll position.
    void renew();
    void renewTitle();
    void fitScreen(QSize screen);
    void selPre(const QString &preid, int maximum);
    QCoro::Task<void> openName();
    QCoro::Task<void> openPrice();
    QCoro::Task<void> openNote();
    QCoro::Task<void> openKeypad();
    QCoro::Task<void> openCommentDialog();
    void saveClick();

    UpdateDishState m_state;
    QPointer<QWidget> m_context;
    const PlaceOrderProvider &m_provider;
    QString m_currency;
    bool m_showPriceWt;
    ScreenWatch *m_watch;
    VelkoTextController *m_nameCtrl;
    VelkoTextController *m_priceCtrl;
    VelkoTextController *m_noteCtrl;
    VelkoTextController *m_perCtrl;
    VelkoTextController *m_amountCtrl;
    QWidget *m_bar = nullptr;
    QLabel *m_titlePrice = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_notFound = nullptr;
    QWidget *m_keypadButton = nullptr;
    QWidget *m_commentLink = nullptr;
    QWidget *m_discountSection = nullptr;
    QWidget *m_perRadio = nullptr;
    QWidget *m_amountRadio = nullptr;
    QHash<QString, QWidget *> m_chips;
    VelkoTextField *m_perField = nullptr;
    VelkoTextField *m_amountField = nullptr;
    QWidget *m_removeButton = nullptr;
    QWidget *m_saveButton = nullptr;
    QWidget *m_complimentarySwitch = nullptr;
    QWidget *m_weightTab = nullptr;
    QWidget *m_priceTab = nullptr;
    QLabel *m_weighLine = nullptr;
    QList<QWidget *> m_unitChips;
    VelkoTextField *m_weightField = nullptr;
    VelkoTextField *m_weighAmountField = nullptr;
    VelkoKeyPad *m_weightKeypad = nullptr;
    // One dialog at a time over the box.
    bool m_asking = false;
    QSize m_screen;
};
