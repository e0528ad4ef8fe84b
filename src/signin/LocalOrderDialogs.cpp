#include "signin/LocalOrderDialogs.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/LocalOrderPorts.h"
#include "printing/KitchenPrintReceipt.h"
#include "printing/OtherPrintReceipt.h"
#include "signin/OutletLogin.h"
#include "signin/PinLoginDialog.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <memory>

namespace {

QCoro::Task<bool> localOutletLogin(QWidget *context)
{
    RestaurantPojo outlet;
    outlet.name = KeyConst::retriveString(SettingKey::RestaurantName);
    // After a device-code sign-in the stored user name is the cashier's, which the outlet's
    // password never matches: the dialog then asks for the outlet's own.
    if (KeyConst::retriveString(SettingKey::DeviceCode).isEmpty())
        outlet.username = KeyConst::retriveString(SettingKey::RestaurantUserName);
    // The sign-in runs the callback only once the service accepted the password.
    auto part = std::make_shared<QPointer<QWidget>>();
    auto *login = new OutletLogin(
        outlet,
        [part] {
            if (*part)
                VelkoDialog::finish(*part, true);
        },
        nullptr, context);
    *part = login;
    const std::optional<QVariant> answer = co_await velkoAlert::openAlertDialog(context, login);
    co_return answer && answer->typeId() == QMetaType::Bool && answer->toBool();
}

QCoro::Task<void> localKot(
    QObject *context, KitchenPrintReceipt::KotOrder order, QString categoryIds, QList<KotLine> items)
{
    const auto job = std::make_unique<KitchenPrintReceipt>(context);
    KitchenPrintReceipt::KotRequest request;
    request.items = std::move(items);
    co_await job->createKitchenReceipt(std::move(order), std::move(categoryIds), std::move(request));
}

} // namespace

void LocalOrderDialogs::install()
{
    LocalOrderPorts ports;
    ports.printBill = [](QObject *context, const PlaceOrderProvider &provider, QString jobId,
                          SendOrderPojo order) -> QCoro::Task<void> {
        OtherPrintReceipt::PrintRequest request;
        request.orderJson = std::move(order);
        request.dupRec = true;
        co_await OtherPrintReceipt::printOnce(context, provider, std::move(jobId), std::move(request));
    };
    ports.printKot = [](QObject *context, SendOrderPojo order, QString categoryIds,
                         QList<OrderDetailPojo> lines) -> QCoro::Task<void> {
        co_await localKot(context, std::move(order), std::move(categoryIds), KotLine::listOf(lines));
    };
    ports.printTableKot = [](QObject *context, SendOrderPojo order, QString categoryIds,
                              QList<DishOrderPojo> lines) -> QCoro::Task<void> {
        co_await localKot(context, std::move(order), std::move(categoryIds), KotLine::listOf(lines));
    };
    ports.askPin = [](QWidget *context, QString pinKey, QString padTitle) -> QCoro::Task<bool> {
        co_return co_await PinLoginDialog::askPin(context, pinKey, padTitle);
    };
    ports.outletLogin = &localOutletLogin;
    LocalOrderPorts::set(std::move(ports));
}
