#pragma once

#include "checkout/SettlementDialogs.h"

class PlaceOrderProvider;
class QWidget;

// The settlement dialogs of the application over `context`: the salesman search, the manual
// discount's PIN pad, the UPI QR, the split and part-payment dialogs, the checkout customer
// dialog, the yes/no question and the dialogs of an electronic payment. The wallet and loyalty
// dialogs are not built yet: each says so and answers nothing, so the payment stays open.
// `provider` formats the amounts (the order screen's when null) and outlives the dialogs.
SettlementDialogs appSettlementDialogs(QWidget *context, const PlaceOrderProvider *provider = nullptr);
