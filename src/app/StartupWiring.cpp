#include "app/StartupWiring.h"

#include "app/AppWiring.h"
#include "checkout/CheckoutParts.h"
#include "checkout/OrderSuccessDialog.h"
#include "checkout/SettlementPorts.h"
#include "checkout/TableFinishDialogs.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orderentry/CartOfferItem.h"
#include "orderentry/CouponUI.h"
#include "orderentry/LastQuickModeUI.h"
#include "orderentry/MenuUI.h"
#include "orderentry/OrderActionUI.h"
#include "orderentry/PunchDialogs.h"
#include "orderentry/SearchDish.h"
#include "orderentry/TableOrderParts.h"
#include "orders/SendOrderPojo.h"
#include "printing/OtherPrintReceipt.h"
#include "printing/ShowImage.h"
#include "signin/LocalOrderDialogs.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/host/AppScope.h"

void StartupWiring::install(AppScope &scope)
{
    // Amounts follow the outlet's decimal places as the order screen holds them; posted orders
    // name this build's platform.
    PrintFormat::setDecimalSource([&scope] { return QString::number(scope.placeOrderProvider().dval()); });
    SendOrderPojo::setPlatformTag(&KeyConst::getPlatform);
    // The phone dialog shows the WhatsApp country code in front of the number.
    PhoneDialog::setCountryCodeSource([] { return KeyConst::retriveString(SettingKey::CountryCode); });
    AppWiring::install();
    PunchDialogs::install();
    OrderActionUI::install();
    SearchDish::install();
    MenuUI::install();
    TableOrderParts::install();
    TableFinishDialogs::install();
    CheckoutParts::install();
    LocalOrderDialogs::install();
    CartOfferItem::install();
    CouponUI::install();
    LastQuickModeUI::install();
    // Image-mode bills and slips are rendered by the dialog over the screen that prints them.
    OtherPrintReceipt::setImageRenderer(&ShowImage::renderFor);
    CounterSettlementPorts::setSuccessPage(&OrderSuccessDialog::openOver);
}

void StartupWiring::uninstall()
{
    PrintFormat::setDecimalSource({});
    OtherPrintReceipt::setImageRenderer({});
    CounterSettlementPorts::setSuccessPage({});
    PhoneDialog::setCountryCodeSource({});
}
