#pragma once

#include "ScreenFixture.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"

#include <QImage>
#include <QString>
#include <QTest>
#include <QVariantMap>
#include <QWidget>
#include <memory>

namespace PayDialogFixtures {

// A payment type as the dialogs see it: its id and name.
inline PaymentMode payMode(const QString &id, const QString &name)
{
    PaymentMode m;
    m.id = id;
    m.type = name;
    return m;
}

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

// A shown screen with the recording hook, and the order screen's settings read with the
// currency "Rs", for the payment dialogs that show money.
class PayDialogScreen : public ScreenFixture
{
protected:
    std::unique_ptr<PlaceOrderProvider> provider;

    [[nodiscard]] bool setUpPayScreen()
    {
        if (!setUp(Hook | Screen))
            return false;
        KeyConst::saveString("currency", "Rs");
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
        return true;
    }
    void tearDownPayScreen()
    {
        provider.reset();
        tearDown();
    }
};

} // namespace PayDialogFixtures
