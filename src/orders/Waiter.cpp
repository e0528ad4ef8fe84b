/*
 * Converts a staff record between three shapes: the service's JSON, the object in memory, and the
 * row map of the local table. The two directions are not symmetric: the JSON carries eleven keys,
 * while the map leaves out the barcode payment flag and the role id, so a record that has passed
 * through a row comes back without them.
 */
#include "orders/Waiter.h"

std::optional<Waiter> Waiter::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    Waiter w;
    w.id = r.integer("user_id");
    w.userName = r.form("user_name");
    w.kdkShow = r.form("kdk_show");
    w.allowPayment = r.form("allow_payment");
    w.fullName = r.form("full_name");
    w.allowBarcodePayment = r.form("allow_barcode_payment");
    w.role = r.form("role");
    w.speciality = r.form("speciality");
    w.roleId = r.form("role_id");
    w.colorCode = r.form("color_code", QString(u""_qs));
    w.empCode = r.form("emp_code", QString(u""_qs));
    // The reads above do not stop at a bad field; the outcome is settled here, where the record is
    // handed over or the reason goes to *error.
    return r.finish(std::move(w), "waiter", error);
}

Json Waiter::toJson() const
{
    return Json {{"user_id", id ? Json(*id) : Json(nullptr)}, {"user_name", JsonText::toStd(userName)},
        {"kdk_show", JsonText::toStd(kdkShow)}, {"allow_payment", JsonText::toStd(allowPayment)},
        {"full_name", JsonText::toStd(fullName)}, {"allow_barcode_payment", JsonText::toStd(allowBarcodePayment)},
        {"role", JsonText::toStd(role)}, {"speciality", JsonText::toStd(speciality)},
        {"role_id", JsonText::toStd(roleId)}, {"color_code", JsonText::toStd(colorCode)},
        {"emp_code", JsonText::of(empCode)}};
}

QString Waiter::displayName() const
{
    // With fullName "null" and userName "till2" the result is "till2"; the comparison is
    // case-sensitive.
    return fullName.isEmpty() || fullName == u"null" ? userName : fullName;
}

QVariantMap Waiter::toMap() const
{
    QVariantMap m {{QStringLiteral("wid"), id ? QVariant(*id) : QVariant()}, {QStringLiteral("wnm"), userName},
        {QStringLiteral("fullname"), fullName}, {QStringLiteral("kdk_show"), kdkShow},
        {QStringLiteral("allow_payment"), allowPayment}, {QStringLiteral("role"), role},
        {QStringLiteral("description"), speciality}, {QStringLiteral("clr"), colorCode}};
    // Without a code the key is absent from the map, not present with a null.
    if (empCode)
        m.insert(QStringLiteral("emp_code"), *empCode);
    return m;
}

Waiter Waiter::fromMap(const QVariantMap &row)
{
    Waiter w;
    // An id that was unset when the row was written comes back as 0, not as unset; text that is
    // not a number gives 0 too.
    w.id = row.value(QStringLiteral("wid")).toString().toLongLong();
    w.userName = row.value(QStringLiteral("wnm")).toString();
    w.fullName = row.value(QStringLiteral("fullname")).toString();
    w.kdkShow = row.value(QStringLiteral("kdk_show")).toString();
    w.allowPayment = row.value(QStringLiteral("allow_payment")).toString();
    w.role = row.value(QStringLiteral("role")).toString();
    w.speciality = row.value(QStringLiteral("description")).toString();
    w.colorCode = row.value(QStringLiteral("clr")).toString();
    const QVariant emp = row.value(QStringLiteral("emp_code"));
    // A missing column and a NULL both leave the code unset, while an empty text counts as a set
    // code.
    if (row.contains(QStringLiteral("emp_code")) && !emp.isNull())
        w.empCode = emp.toString();
    return w;
}
