#pragma once

#include "core/Json.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

// One member of the outlet's staff (or a connected device) as the service sends it.
class Waiter
{
public:
    std::optional<qint64> id;
    QString userName, kdkShow, allowPayment, fullName, allowBarcodePayment, role, speciality, roleId;
    QString colorCode; // "" when missing
    std::optional<QString> empCode; // "" when missing

    // None (with the reason in *error) when the value is not a map or `user_id` is neither a
    // whole number nor null.
    static std::optional<Waiter> fromJson(const Json &json, QString *error = nullptr);
    // The eleven service keys; the id as a number or null, the employee code as text or null.
    Json toJson() const;

    // The name the staff list shows and a sign-in stores: the full name, or the user name when
    // the full name is empty. A record read without `full_name` holds the text "null" there,
    // which counts as empty.
    QString displayName() const;

    // The tblwaiter row; emp_code only when the employee code is set.
    QVariantMap toMap() const;
    // From a tblwaiter row: an empty wid reads as 0; barcode payment and role id stay unset.
    static Waiter fromMap(const QVariantMap &row);
};

Q_DECLARE_METATYPE(Waiter)
