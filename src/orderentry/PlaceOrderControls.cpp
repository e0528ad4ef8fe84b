/*
 * Carries out taps on the order screen's controls by changing the PlaceOrderState passed in; the
 * handlers that change it directly finish with its changed() signal, so the widgets rebuild from
 * the state. Nothing is stored here: the cart is read from AppConst::dishorederlist, and the tax
 * switch is copied to OrderValues::taxRemoved. The coroutines hold the state through a QPointer,
 * because the screen can be destroyed while a reply or an answer is awaited.
 */
#include "orderentry/PlaceOrderControls.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "signin/waiterAPI.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QDebug>
#include <QPointer>

QCoro::Task<void> PlaceOrderControls::addDemoData(PlaceOrderState &state)
{
    QPointer<PlaceOrderState> self(&state);
    const Json reply = co_await cuisineDishAPI::addDemoData();
    if (!self)
        co_return;
    const QString success = JsonText::get(reply, "success", QString());
    // Both "0" and "1" go on to the sync below; any other value ends here.
    if (success == u"0")
        ApiResponse::showMsg(tr_("data_avaliable"));
    else if (success != u"1")
        co_return;
    if (self->host().syncclick)
        self->host().syncclick();
}

QCoro::Task<void> PlaceOrderControls::addMyOwnItems(PlaceOrderState &state)
{
    QPointer<PlaceOrderState> self(&state);
    AppScope &scope = state.scope();
    const Json reply = co_await waiterAPI::waiterLogout(nullptr);
    if (!self || JsonText::get(reply, "success", QString()) != u"1")
        co_return;
    // A failed clear is only logged; the item master still opens.
    if (!KeyConst::logoutWaiter())
        qWarning() << "the staff sign-in could not be cleared";
    if (Navigator *nav = scope.navigator())
        nav->pushNamedAndRemoveAll(QStringLiteral("OutletDashboard"), QStringLiteral("ItemMaster"));
}

bool PlaceOrderControls::confirmActive()
{
    return !AppConst::dishorederlist.isEmpty();
}

void PlaceOrderControls::confirmClick(PlaceOrderState &state)
{
    if (!confirmActive())
        return;
    // The tab saved here is what backClick() later hands to changeTab().
    if (state.provider().menuUI() != u"barcode" && state.later.menuPanel)
        if (PlaceOrderState::MenuPanel *panel = state.later.menuPanel())
            state.tabIndex = panel->selectedTab();
    state.showMenu = false;
    emit state.changed();
}

void PlaceOrderControls::chooseGroup(PlaceOrderState &state, int index, bool selected)
{
    // groupList stays unset when category groups are not in use, so it is tested before its size
    // is read.
    if (!selected || !state.groupList || index < 0 || index >= state.groupList->size())
        return;
    state.selGroup = state.groupList->at(index);
    state.tabIndex = 0;
    if (state.later.menuPanel) {
        if (PlaceOrderState::MenuPanel *panel = state.later.menuPanel()) {
            panel->changeTab(0);
            panel->selectFirstTab();
            panel->setMenu(state.selGroup->catIds.value_or(QString()));
        }
    }
    emit state.changed();
}

QList<PaymentMode> PlaceOrderControls::shownPayModes(const PlaceOrderState &state)
{
    return state.payModes.mid(0, MAX_PAY_CHIPS);
}

bool PlaceOrderControls::payModeChosen(const PlaceOrderState &state, const PaymentMode &mode)
{
    // Modes are matched by id, with a missing id read as empty text; with no mode chosen the
    // answer is false.
    return state.paymentMode && state.paymentMode->id.value_or(QString()) == mode.id.value_or(QString());
}

void PlaceOrderControls::choosePayMode(PlaceOrderState &state, int index, bool selected)
{
    const QList<PaymentMode> shown = shownPayModes(state);
    // An index that passes also proves payModes is not empty, which first() below relies on.
    if (index < 0 || index >= shown.size())
        return;
    if (selected)
        state.paymentMode = shown.at(index);
    else
        state.paymentMode = state.payModes.first();
    emit state.changed();
}

void PlaceOrderControls::switchRemoveTax(PlaceOrderState &state)
{
    // Both copies of the flag change before the lines are repriced, so the repricing finds the new
    // choice in either.
    state.removeTax = !state.removeTax;
    OrderValues::taxRemoved = state.removeTax;
    state.modifyItems();
    emit state.changed();
}

bool PlaceOrderControls::checkOutEnabled(const PlaceOrderState &state)
{
    return !AppConst::dishorederlist.isEmpty() || state.couponItem.has_value();
}

QCoro::Task<void> PlaceOrderControls::quickClick(PlaceOrderState &state, QWidget *context)
{
    // Without an appointment nothing is asked: a take-away order stays as it is, and a dine-in or
    // delivery order is cleared.
    if (!OrderValues::isAppointment) {
        if (state.action != PlaceOrderState::TAKEAWAY)
            state.clearData();
        co_return;
    }
    const auto &question = ItemPunchHelper::dialogs().question;
    if (!question)
        co_return;
    QPointer<PlaceOrderState> self(&state);
    const std::optional<bool> yes = co_await question(context, QString(), tr_("clear_current_order"));
    // A dialog closed without an answer counts as no.
    if (self && yes.value_or(false))
        self->clearData();
}
