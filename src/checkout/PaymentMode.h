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

    // Unset when fc_wallet_type is neither a string nor null (the reason in *error).
    static std::optional<PaymentMode> fromJson(const Json &obj, QString *error = nullptr);
    // A tblpaymenttype row; an unset or empty wallet flag reads as "no".
    static PaymentMode fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
};
