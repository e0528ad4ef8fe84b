/*
 * Converts a staff record between the service's JSON and the app's own row map. fromJson reads the
 * service's names, while toMap and fromMap share a second set, so a key changed in one of those
 * two must change in the other. The row has no place for role_id or allow_barcode_payment; a
 * Waiter read back from a map keeps their defaults.
 */
#include "dinein/Waiter.h"

Waiter Waiter::fromJson(const Json &j)
{
    Waiter w;
    JsonText::requireObject(j, "waiter");
    w.id = JsonText::integerOrNull(j, "user_id");
    w.userName = JsonText::get(j, "user_name");
    w.kdkShow = JsonText::get(j, "kdk_show");
    w.allowPayment = JsonText::get(j, "allow_payment");
    w.fullName = JsonText::get(j, "full_name");
    w.allowBarcodePayment = JsonText::get(j, "allow_barcode_payment");
    w.role = JsonText::get(j, "role");
    w.speciality = JsonText::get(j, "speciality");
    w.roleId = JsonText::get(j, "role_id");
    w.colorCode = JsonText::get(j, "color_code", QString(u""_qs));
    w.empCode = JsonText::get(j, "emp_code", QString(u""_qs));
    return w;
}

QVariantMap Waiter::toMap() const
{
    QVariantMap m {{QStringLiteral("wid"), id ? QVariant(*id) : QVariant()}, {QStringLiteral("wnm"), userName},
        {QStringLiteral("fullname"), fullName}, {QStringLiteral("kdk_show"), kdkShow},
        {QStringLiteral("allow_payment"), allowPayment}, {QStringLiteral("role"), role},
        {QStringLiteral("description"), speciality}, {QStringLiteral("clr"), colorCode}};
    // Without an employee code the key is left out rather than written as null.
    if (empCode)
        m.insert(QStringLiteral("emp_code"), *empCode);
    return m;
}

Waiter Waiter::fromMap(const QVariantMap &row)
{
    Waiter w;
    // Read through text, so a number 17 and a text "17" both give 17; text that is no number gives
    // 0.
    w.id = row.value(QStringLiteral("wid")).toString().toLongLong();
    w.userName = row.value(QStringLiteral("wnm")).toString();
    w.fullName = row.value(QStringLiteral("fullname")).toString();
    w.kdkShow = row.value(QStringLiteral("kdk_show")).toString();
    w.allowPayment = row.value(QStringLiteral("allow_payment")).toString();
    w.role = row.value(QStringLiteral("role")).toString();
    w.speciality = row.value(QStringLiteral("description")).toString();
    w.colorCode = row.value(QStringLiteral("clr")).toString();
    const QVariant emp = row.value(QStringLiteral("emp_code"));
    // A missing key and a null value both leave empCode unset; an empty text still counts as a
    // code.
    if (row.contains(QStringLiteral("emp_code")) && !emp.isNull())
        w.empCode = emp.toString();
    return w;
}
