#pragma once

#include "checkout/SettlementDialogs.h"
#include "checkout/WalletDialog.h"

class Navigator;
class PlaceOrderProvider;
class QWidget;

// The settlement dialogs of the application over `context`: the salesman search, the manual
// discount's PIN pad, the UPI QR, the split and part-payment dialogs, the checkout customer
// dialog, the yes/no question, the three wallet dialogs and the dialogs of an electronic payment.
// The loyalty dialogs are not built yet: each says so and answers nothing, so the payment stays open.
// `provider` formats the amounts (the order screen's when null) and outlives the dialogs.
SettlementDialogs appSettlementDialogs(QWidget *context, const PlaceOrderProvider *provider = nullptr);

// The window's route stack as seen from a checkout dialog: the order screen's; none without one.
Navigator *checkoutNavigator(QWidget *context);
// A wallet dialog over `context`: the answer's map is {"bal", "cust"} with the customer in its
// customer; nothing when closed.
QCoro::Task<CheckoutAnswer> openWalletDialog(QWidget *context, WalletDialog::Args args, const PlaceOrderProvider &provider);
