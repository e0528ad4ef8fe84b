#pragma once

#include "catalog/RecordText.h"

#include <QVariantMap>

// One payment type of the outlet; numbers travel as text.
struct PaymentMode {
    OptText id;
    OptText type;
    OptText is_rounding;
    OptText charge_per;
    OptText foodcout_wallet;

    // The roles other screens test the type by.
    bool isCash() const; // "cash" in any capitalisation
    bool isFoc() const; // exactly "foc"
    bool isFoodCourtWallet() const; // foodcout_wallet "yes"
    bool isRoundingOn() const; // only "on"; a stored "null" is off
    // The charge on top of the bill in per cent; 0 when unset, empty or not a number.
    double chargePercent() const;

    // Unset when fc_wallet_type is neither a string nor null (the reason in *error).
    // A per_charge that is not a decimal number is kept as "0" (and logged), so the charge reads
    // as none rather than as whatever a later reader makes of it.
    static std::optional<PaymentMode> fromJson(const Json &obj, QString *error = nullptr);
    // A tblpaymenttype row; an unset or empty wallet flag reads as "no".
    static PaymentMode fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
};
