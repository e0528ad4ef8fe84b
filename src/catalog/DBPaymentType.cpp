#include "catalog/DBPaymentType.h"

#include "catalog/CatalogSql.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

bool DBPaymentType::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBPaymentType::addType(const PaymentMode &mode)
{
    return CatalogSql::insert(TABLE, mode.toMap());
}

int DBPaymentType::getTypeCount()
{
    return CatalogSql::count(TABLE);
}

QList<PaymentMode> DBPaymentType::getPaymenttype()
{
    const bool walletsOnly = KeyConst::retriveString(SettingKey::OutletType) == OutletType::FoodCourt
        && !KeyConst::retriveVal(SettingKey::AllowOtherPaymentMode);
    QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(TABLE));
    if (walletsOnly)
        sql += QStringLiteral(" WHERE foodcout_wallet = 'yes'");
    QList<PaymentMode> modes;
    for (const QVariantMap &row : CatalogSql::select(sql + QStringLiteral(" ORDER BY id")))
        modes.append(PaymentMode::fromMap(row));
    return modes;
}

QString DBPaymentType::nameSelect(const QString &idExpr)
{
    return QStringLiteral("(SELECT type FROM %1 WHERE payment_type_id = %2 ORDER BY id LIMIT 1)")
        .arg(QLatin1String(TABLE), idExpr);
}

QString DBPaymentType::getName(const QString &paymentTypeId)
{
    return CatalogSql::scalar(QStringLiteral("SELECT ") + nameSelect(QStringLiteral("?")), {paymentTypeId}).toString();
}
