/*
 * Adapts the application's dialogs to the table of functions that item punching calls, so the
 * punching code needs no dialog classes of its own. install() fills one table and hands it to
 * ItemPunchHelper; from then on a punch awaits the coroutines above it. Those that need the
 * current PlaceOrderState for its provider give up before opening anything when there is none, and
 * an empty optional stands for "no result".
 */
#include "orderentry/PunchDialogs.h"

#include "core/PlaceOrderProvider.h"
#include "lineedit/CustomQtyPrice.h"
#include "lineedit/DishDetail.h"
#include "lineedit/LineEditorOpener.h"
#include "lineedit/WeightDialog.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "signin/OpeningBalanceDialog.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QWidget>

namespace {

// The coroutine keeps references to the widget pointer's target and the dish, not copies, so the
// caller has to keep the dish alive until the dialog has closed.
QCoro::Task<std::optional<QVariant>> punchDishDetail(QWidget *context, const DishPojo &dish, bool couponMode)
{
    PlaceOrderState *s = PlaceOrderState::current();
    if (!s)
        co_return std::nullopt;
    co_return co_await DishDetail::open(context, dish, couponMode, s->provider());
}

QCoro::Task<std::optional<QVariantMap>> punchCustomQtyPrice(
    QWidget *context, const DishPojo &dish, bool showQty, bool fromEdit)
{
    PlaceOrderState *s = PlaceOrderState::current();
    if (!s)
        co_return std::nullopt;
    co_return co_await CustomQtyPrice::open(context, dish, showQty, fromEdit, std::nullopt, s->provider());
}

QCoro::Task<std::optional<QVariant>> punchWeightDialog(
    QWidget *context, const DishPojo &dish, OptText prefillWeight, OptText prefillCount)
{
    PlaceOrderState *s = PlaceOrderState::current();
    if (!s)
        co_return std::nullopt;
    // The prefill texts are by-value parameters owned by this coroutine, so they can be moved on
    // instead of copied.
    co_return co_await WeightDialog::open(
        context, dish, std::move(prefillWeight), std::move(prefillCount), s->provider());
}

// The editor puts its result into the cart itself; the punch only counts the cart again.
QCoro::Task<std::optional<QVariant>> punchUpdateDish(QWidget *, const DishOrderPojo &line, int position, bool isOffer)
{
    const std::optional<QString> how = co_await LineEditorOpener::open(line, position, isOffer);
    if (!how)
        co_return std::nullopt;
    // The text is wrapped in a QVariant to fit the table's signature.
    co_return QVariant(*how);
}

QCoro::Task<std::optional<QVariant>> punchOpeningBalance(QWidget *context)
{
    co_return co_await velkoAlert::openAlertDialog(context, new OpeningBalanceDialog(false, context));
}

QCoro::Task<void> punchMessage(QWidget *context, const QString &title, const QString &message)
{
    co_await VelkoAlert::customAlert(title, message, context);
}

// Has three outcomes: true for yes, false for no, and an empty optional when the dialog closed
// without an answer. A caller must not read the empty case as "no".
QCoro::Task<std::optional<bool>> punchQuestion(QWidget *context, const QString &title, const QString &message)
{
    VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
    VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
    const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(title, message, yes, no, context);
    if (!answer)
        co_return std::nullopt;
    co_return answer->toBool();
}

} // namespace

void PunchDialogs::install()
{
    ItemPunchHelper::Dialogs d;
    d.dishDetail = &punchDishDetail;
    d.customQtyPrice = &punchCustomQtyPrice;
    d.weightDialog = &punchWeightDialog;
    d.updateDish = &punchUpdateDish;
    d.openingBalance = &punchOpeningBalance;
    d.message = &punchMessage;
    d.question = &punchQuestion;
    ItemPunchHelper::setDialogs(std::move(d));
}
