#pragma once

#include "catalog/CatalogSql.h"
#include "checkout/DBPaymentType.h"

#include <QImage>
#include <QString>
#include <QTest>
#include <QVariantMap>
#include <QWidget>

namespace PayDialogFixtures {

inline void addPayType(const QString &id, const QString &name)
{
    const QVariantMap row {{QStringLiteral("payment_type_id"), id}, {QStringLiteral("type"), name},
        {QStringLiteral("is_rounding"), QStringLiteral("0")}, {QStringLiteral("charge_per"), QStringLiteral("0")},
        {QStringLiteral("foodcout_wallet"), QStringLiteral("no")}};
    QVERIFY(CatalogSql::insert(DBPaymentType::TABLE, row) > 0);
}

// Keeps a picture of the dialog when TAVIKORN_SHOTS names a folder, to look at by eye.
inline void shootDialog(QWidget *part, const QString &name)
{
    const QString dir = qEnvironmentVariable("TAVIKORN_SHOTS");
    if (!dir.isEmpty())
        part->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace PayDialogFixtures
