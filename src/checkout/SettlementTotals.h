#pragma once

#include "catalog/DiscountPojo.h"
#include "catalog/PaymentMode.h"
#include "catalog/RoundHelper.h"
#include "checkout/SettlementText.h"
#include "core/OutletHelper.h"
#include "lineedit/WeightHelper.h"
#include "orderentry/TaxInvoicePojo.h"
#include "orders/CustomerPojo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// What a settlement form charges: the bill discount (percent, amount, offer or an outside
// loyalty service), the tax lines scaled by it, packaging, service charge, the payment-mode
// charge, cash rounding, the cash tendered and its change, and the quick cash amounts. Every
// recomputation starts again from the cart's figures; it runs to its end at once, so the last
// change decides what is shown. The controls of the form call the methods below and nothing else.
class SettlementTotals : public QObject
{
    Q_OBJECT
public:
    struct Options {
        // A table bill: no free-item or complementary offers.
        bool dineIn = false;
        // The bill of a running table: no packaging, payment-mode charge or cash chips.
        bool billOnly = false;
        // Where the "discount without tax" switch is read at every run; unset, the member is used.
        std::function<bool()> discountWithoutTax;
    };

    explicit SettlementTotals(QObject *parent = nullptr);
    explicit SettlementTotals(Options options, QObject *parent = nullptr);

    // The cart's figures (never changed by a recomputation).
    double grandTotal = 0; // G
    double subTotal = 0; // S
    double itemDisc = 0;
    QList<TaxInvoicePojo> taxList;
    QString offerId; // an offer order entry applied to the bill
    QString orderNo;
    // Charges an order already carries (a server order being updated), added after the discount
    // and before rounding.
    double fixedCharges = 0;

    // Settings and the form's choices that the amount depends on.
    bool discountWithoutTax = false;
    bool packTakeaway = false;
    bool roundOn = false;
    bool deliveryOrderMode = false;
    QString paymentWiseCharges = QStringLiteral("disable");
    QString orderType;
    std::optional<PaymentMode> paymentMode;
    std::optional<QVariantMap> volmCust; // "phone", "redeem_point"
    std::optional<QVariantMap> reeloCust; // "phone", "coupon_code", "discount_on", "discount_type", "discount_value"
    std::optional<CustomerPojo> loyaltyCust;

    // Results.
    double payable = 0;
    double dis_amt = 0;
    double discountPercent = 0;
    double totalDiscount = 0;
    double serviceCharge = 0;
    double ptCharge = 0;
    double roundiff = 0;
    double taxTotal = 0;
    double changeDue = 0;
    QList<TaxInvoicePojo> discountedTaxList;
    QStringList amountChips;
    QList<DiscountPojo> offers;
    bool showDiscount = false;

    // The form's controls.
    std::optional<DiscountPojo> billOffer;
    std::optional<DiscountPojo> loyaltyOffer;
    QString discountKind; // "per" or "amount"
    QString discountChip;
    bool customDiscount = false;
    QString serviceChargeKind; // "per" or "amount"
    QString serviceChargeChip;
    bool customServiceCharge = false;
    QString amountChip;
    bool customAmount = false;
    // The preset percent chips; the translated "custom" is appended by addCustomChips.
    QStringList discountChips {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25")};
    QStringList serviceChargeChips = discountChips;

    SettlementText discountAmtField;
    SettlementText discountPerField;
    SettlementText tenderedField;
    SettlementText packagingField;
    SettlementText serviceChargePerField;
    SettlementText serviceChargeAmtField;

    OutletHelper outletHelper; // the firm switch of the discount section
    WeightHelper weightHelper;
    RoundHelper roundHelper;

    void setRoundiff(double value) { roundiff = value; }
    void setPtCharge(double value) { ptCharge = value; }
    void setDisAmt(double value) { dis_amt = value; }

    static QString customLabel();
    // The quick cash amounts for `payable`: itself, the nearest whole amount, the helper's round
    // notes and the custom chip, each once.
    static QStringList cashAmountChips(double payable, const WeightHelper &weightHelper);
    // The translated "custom" after the preset chips of both kinds, once.
    void addCustomChips();
    // The fields' rules: the discount fields, the tendered cash, and the service-charge fields
    // (only with the outlet's service charge on) while their kind is chosen.
    void listen(bool serviceChargeOn);
    // Packaging recomputes on every change.
    void listenPackaging();

    // The outside-loyalty discount or the offers in reach, and whether the manual section shows.
    void setDiscountChip();
    void applyDiscountOnTax();
    // The whole amount from the cart's figures.
    void setDiscount();
    void discountAmtChange();
    void discountPerChange();
    void setAmountChip();
    // The change on the cash tendered.
    void changeCal();

    // What the controls change before the amount is computed again.
    void discountAsAmount();
    void discountAsPercent();
    void chooseDiscountChip(const QString &chip);
    void clearDiscountChip();
    // A "free_items" offer is chosen only once its free dish is (the caller asks first).
    void chooseBillOffer(const DiscountPojo &offer);
    void clearBillOffer();
    void serviceChargeAsAmount();
    void serviceChargeAsPercent();
    void chooseServiceChargeChip(const QString &chip);
    void clearServiceChargeChip();
    void choosePaymentMode(const PaymentMode &mode);
    void clearPaymentMode();
    void chooseAmountChip(const QString &chip);
    void clearAmountChip();

    bool isCashMode() const { return paymentMode && paymentMode->isCash(); }

signals:
    // The form should be drawn again.
    void changed();

protected:
    // The bill-amount offers in reach (and the loyalty ones for the customer's points); the first
    // of `storedOfferIds` among them is chosen again. No offers: the manual section shows, but not
    // for the firms that keep it hidden.
    void listOffers(const QString &storedOfferIds = QString());

private:
    // The switch read again where the options say so.
    void readDiscountSwitch();
    // The figure a discount percent is taken of: S when discounts leave the taxes out, else G.
    double discountBase() const;
    // The most a bill discount takes: the lines after their own discounts.
    double discountRoom() const;
    double packaging() const;
    // The change on the cash tendered; none for a tender that is refused as far too much.
    double tenderChange() const;
    // A service charge amount above the subtotal (more than 100 % of it) is set to the subtotal,
    // and says so; true when it was.
    bool capServiceCharge();
    // Says that a typed figure was set to `most`.
    static void sayCapped(const QString &most);
    // A chip tap: the last chip is the custom one, whose field starts empty for typing.
    static void tapChip(
        const QStringList &chips, const QString &chip, QString &chosen, bool &custom, SettlementText &field);
    static void untapChip(QString &chosen, bool &custom, SettlementText &field);
    Options m_options;
    bool m_loggedBadTax = false;
};
