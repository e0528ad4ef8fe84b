/*
 * Brings text from the wedge scanner and the camera into one path that either punches a cart code
 * or hands the text on as a barcode. A cart code lists product numbers with quantities, and its
 * pieces are looked up, checked and punched one after another. A piece that cannot be used is
 * logged and skipped without stopping the rest, so a code can end up punched in part.
 */
#include "orderentry/OrderScan.h"

#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>
#include <memory>

namespace {

constexpr int CART_CODE_MAX_QTY = 9999;

// Asks the current order state, not the one given to wedgeScan(). Without a current state the
// answer is no, and text with an @ is treated as a barcode.
bool takesCartCodes()
{
    PlaceOrderState *s = PlaceOrderState::current();
    return s && s->provider().qrCartItem();
}

} // namespace

QCoro::Task<void> OrderScan::wedgeScan(PlaceOrderState &state, QString text, QWidget *context)
{
    // A scan that arrives while the order screen is not visible is dropped, and the last barcode
    // stays as it was.
    if (!state.visible || text.isEmpty())
        co_return;
    QPointer<PlaceOrderState> self(&state);
    state.lastBarcode = text;
    co_await handle(text, context);
    // The state can be destroyed while the scan is handled, so the signal is sent only if it still
    // exists.
    if (self)
        emit self->changed();
}

QCoro::Task<void> OrderScan::cameraScan(QWidget *context)
{
    const QString text = co_await Platform::cameraScanner().scan(tr_("cancel"));
    if (text == CameraScanner::CANCELLED)
        co_return;
    co_await handle(text, context);
}

QCoro::Task<void> OrderScan::handle(QString text, QWidget *context)
{
    if (takesCartCodes() && text.contains(u'@')) {
        co_await punchCartCode(text, context);
        co_return;
    }
    ItemPunchHelper helper;
    co_await helper.capturbarcode(text, context);
}

QCoro::Task<void> OrderScan::punchCartCode(QString text, QWidget *context)
{
    const QStringList pieces = text.split(u',');
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(u'@');
        if (parts.size() != 2) {
            qInfo().noquote() << "Cart code piece skipped, not a product number and a quantity:" << piece;
            continue;
        }
        const std::optional<DishPojo> dish = DBDishes::getItemByProductNo(parts.at(0));
        if (!dish) {
            qInfo().noquote() << "Cart code piece skipped, no dish with product number" << parts.at(0);
            continue;
        }
        const std::optional<QString> qty = cartCodeQty(*dish, parts.at(1));
        if (!qty) {
            qInfo().noquote() << "Cart code piece skipped, quantity not usable:" << piece;
            continue;
        }
        // One punch ends before the next starts: each repricing and offer step sees its own line.
        ItemPunchHelper helper;
        ItemPunchHelper::PunchOptions options;
        options.prefillVal = *qty;
        co_await helper.dishClick(*dish, context, std::move(options));
    }
}

// For a dish sold by "each" the quantity must be a whole number from 1 to 9999 and is returned
// without leading zeros: "007" gives "7", while "0", "1.5" and "12345" are refused.
std::optional<QString> OrderScan::cartCodeQty(const DishPojo &dish, const QString &qty)
{
    const QString text = qty.trimmed();
    if (dish.soldBy.value_or(QString()) == u"each"_qs) {
        static const QRegularExpression whole(QStringLiteral("^[0-9]{1,4}$"));
        if (!whole.match(text).hasMatch())
            return std::nullopt;
        const int n = text.toInt();
        if (n < 1 || n > CART_CODE_MAX_QTY)
            return std::nullopt;
        return QString::number(n);
    }
    // Other dishes take a decimal above zero, such as "0.5", ".5" or "2.", returned as scanned
    // apart from outer spaces. Signs, exponents and a decimal comma do not match, and "0.0" fails
    // the test for more than zero.
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!decimal.match(text).hasMatch() || !(text.toDouble() > 0))
        return std::nullopt;
    return text;
}
