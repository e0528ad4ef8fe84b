#pragma once

#include "checkout/PaymentDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CounterSettlementPorts;
class PlaceOrderProvider;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class ScreenWatch;
class SettlementDispatch;
class VelkoButton;
class VelkoButtonOrange;
class VelkoKeyPad;
class VelkoRadio;
class VelkoTextField;

// A row of choice chips over a list of entries; the chips are made again only when the entries change.
class PaymentChipRow : public QWidget
{
    Q_OBJECT
public:
    // `onTap` gets the entry's index and text and whether the tap selects it (false: the selected
    // chip was tapped).
    using OnTap = std::function<void(int, const QString &, bool)>;
    explicit PaymentChipRow(OnTap onTap, QWidget *parent = nullptr);
    void setChoices(const QStringList &entries, const QString &selected);
    // Whether each entry is selected; for choices that compare something other than the text.
    void setChoices(const QStringList &entries, const QList<bool> &selected);
    QList<QWidget *> chips() const { return m_chips; }
    QWidget *chip(const QString &entry) const;
    const QStringList &entries() const { return m_entries; }

private:
    OnTap m_onTap;
    QStringList m_entries;
    QList<QWidget *> m_chips;
};

// The settlement page of a take-away, delivery or counter cart: the totals, the order type,
// packaging, payment method, service charge, offers, discount, delivery and cash sections, and the
// footer buttons of the settlement flow. Everything it shows comes from its state; a redraw
// updates the widgets it made.
class PaymentDialog : public QWidget
{
    Q_OBJECT
public:
    // `provider` (may be null) gives the currency and quick mode; `context` hosts the dialogs it opens.
    PaymentDialog(CheckoutMap map, std::function<void(const QString &)> kdsCallback, PlaceOrderProvider *provider,
        QWidget *context, QWidget *parent = nullptr);
    ~PaymentDialog() override;

    // The settlement's result ("added", ...), or none when the dialog was closed without one.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, CheckoutMap map,
        std::function<void(const QString &)> kdsCallback, PlaceOrderProvider *provider,
        std::function<void(PaymentDialogState &)> prepare = {});

    PaymentDialogState &state() { return m_state; }
    void redraw();
    bool isPortrait() const { return m_isPortrait; }

    // The parts tests reach.
    QWidget *busyPage() const { return m_busyPage; }
    QWidget *mainPage() const { return m_mainPage; }
    QLabel *titleLine() const { return m_title; }
    QLabel *changeDueLine() const { return m_changeDue; }
    QLabel *deliveryChargeLine() const { return m_deliveryCharge; }
    QLabel *serviceChargeLine() const { return m_serviceChargeLine; }
    QWidget *orderTypeSection() const { return m_orderTypeSection; }
    PaymentChipRow *orderTypeChips() const { return m_orderTypeChips; }
    QWidget *tableRow() const { return m_tableRow; }
    QLabel *tableName() const { return m_tableName; }
    QToolButton *tableClear() const { return m_tableClear; }
    VelkoButton *assignTableButton() const { return m_assignTable; }
    VelkoTextField *packagingField() const { return m_packaging; }
    PaymentChipRow *paymentChips() const { return m_paymentChips; }
    QWidget *serviceChargeSection() const { return m_scSection; }
    VelkoRadio *serviceChargePerRadio() const { return m_scPer; }
    VelkoRadio *serviceChargeAmtRadio() const { return m_scAmt; }
    PaymentChipRow *serviceChargeChips() const { return m_scChips; }
    VelkoTextField *serviceChargePerField() const { return m_scPerField; }
    VelkoTextField *serviceChargeAmtField() const { return m_scAmtField; }
    QWidget *offerSection() const { return m_offerSection; }
    PaymentChipRow *offerChips() const { return m_offerChips; }
    QWidget *freeDishRow() const { return m_freeDishRow; }
    QLabel *freeDishName() const { return m_freeDishName; }
    QToolButton *freeDishEdit() const { return m_freeDishEdit; }
    QWidget *discountSection() const { return m_discountSection; }
    VelkoRadio *discountPerRadio() const { return m_discPer; }
    VelkoRadio *discountAmtRadio() const { return m_discAmt; }
    VelkoTextField *discountPerField() const { return m_discPerField; }
    VelkoTextField *discountAmtField() const { return m_discAmtField; }
    QWidget *deliverySection() const { return m_deliverySection; }
    QWidget *deliveryOrderTypeBox() const { return m_deliveryOrderTypeBox; }
    PaymentChipRow *deliveryOrderTypeChips() const { return m_deliveryOrderTypeChips; }
    PaymentChipRow *deliveryTypeChips() const { return m_deliveryTypeChips; }
    VelkoTextField *pickupField() const { return m_pickupField; }
    QWidget *amountSection() const { return m_amountSection; }
    PaymentChipRow *amountChips() const { return m_amountChips; }
    VelkoTextField *tenderedField() const { return m_tendered; }
    VelkoKeyPad *keyPad() const { return m_keyPad; }
    QWidget *keyPadSide() const { return m_keyPadSide; }
    QWidget *amountSide() const { return m_amountSide; }
    VelkoButtonOrange *partialButton() const { return m_partial; }
    VelkoButton *mainButton() const { return m_main; }
    VelkoButton *payNowButton() const { return m_payNow; }

    // The pick-up date and time choice (a tap on the pick-up field).
    QCoro::Task<void> selectDate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The keyboard types the custom amount while its keypad shows.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildOrderType();
    QWidget *buildPayment();
    QWidget *buildServiceCharge();
    QWidget *buildOffers();
    QWidget *buildDiscount();
    QWidget *buildDelivery();
    QWidget *buildAmount();
    QWidget *buildFooter();
    void fitScreen(QSize screen);
    void redrawSections();
    void placeKeyPad();
    bool isPelmo() const;
    QString money(double amount) const;

    QCoro::Task<void> assignTable();
    QCoro::Task<void> chooseOffer(QString offerId);
    QCoro::Task<void> editFreeDish();
    QCoro::Task<void> runFooter(int which);

    PaymentDialogState m_state;
    std::unique_ptr<CounterSettlementPorts> m_ports;
    std::unique_ptr<SettlementDispatch> m_dispatch;
    QPointer<QWidget> m_context;
    QPointer<PlaceOrderProvider> m_provider;
    ScreenWatch *m_watch;
    bool m_isPortrait = true;
    bool m_footerBusy = false;
    bool m_keyPressing = false;

    QStackedLayout *m_pages = nullptr;
    QWidget *m_busyPage = nullptr;
    QWidget *m_mainPage = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subTotal = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_changeDue = nullptr;
    QLabel *m_deliveryCharge = nullptr;
    QLabel *m_tip = nullptr;
    QLabel *m_extraCharge = nullptr;
    QScrollArea *m_scroll = nullptr;

    QWidget *m_orderTypeSection = nullptr;
    PaymentChipRow *m_orderTypeChips = nullptr;
    QWidget *m_tableRow = nullptr;
    QLabel *m_tableName = nullptr;
    QToolButton *m_tableClear = nullptr;
    VelkoButton *m_assignTable = nullptr;
    VelkoTextField *m_packaging = nullptr;
    QWidget *m_paymentSection = nullptr;
    PaymentChipRow *m_paymentChips = nullptr;

    QWidget *m_scSection = nullptr;
    QLabel *m_serviceChargeLine = nullptr;
    VelkoRadio *m_scPer = nullptr;
    VelkoRadio *m_scAmt = nullptr;
    PaymentChipRow *m_scChips = nullptr;
    VelkoTextField *m_scPerField = nullptr;
    VelkoTextField *m_scAmtField = nullptr;

    QWidget *m_offerSection = nullptr;
    PaymentChipRow *m_offerChips = nullptr;
    QWidget *m_freeDishRow = nullptr;
    QLabel *m_freeDishName = nullptr;
    QToolButton *m_freeDishEdit = nullptr;

    QWidget *m_discountSection = nullptr;
    VelkoRadio *m_discPer = nullptr;
    VelkoRadio *m_discAmt = nullptr;
    PaymentChipRow *m_discChips = nullptr;
    VelkoTextField *m_discPerField = nullptr;
    VelkoTextField *m_discAmtField = nullptr;

    QWidget *m_deliverySection = nullptr;
    QWidget *m_deliveryOrderTypeBox = nullptr;
    PaymentChipRow *m_deliveryOrderTypeChips = nullptr;
    PaymentChipRow *m_deliveryTypeChips = nullptr;
    VelkoTextField *m_pickupField = nullptr;

    QWidget *m_amountSection = nullptr;
    PaymentChipRow *m_amountChips = nullptr;
    VelkoTextField *m_tendered = nullptr;
    QVBoxLayout *m_keyPadUnder = nullptr;
    QVBoxLayout *m_column = nullptr; // the scrolling sections
    QWidget *m_amountSide = nullptr; // landscape: the cash amounts beside the sections
    QWidget *m_keyPadSide = nullptr;
    VelkoKeyPad *m_keyPad = nullptr;

    VelkoButtonOrange *m_partial = nullptr;
    VelkoButton *m_main = nullptr;
    VelkoButton *m_payNow = nullptr;
};
