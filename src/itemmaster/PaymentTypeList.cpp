/*
 * Configures the shared list screen for payment types: rows come from cuisineDishAPI, each is
 * drawn by its "type", and add and row taps both open PaymentTypeScreen.
 */
#include "itemmaster/PaymentTypeList.h"

#include "itemmaster/PaymentTypeScreen.h"
#include "itemmaster/cuisineDishAPI.h"

namespace {

// The pointer arrives before the list's base is constructed, so it may be stored here but not used
// until a form is opened.
MasterListScreen::Setup paymentTypeListSetup(PaymentTypeList *list)
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("payment_type");
    setup.addKey = QStringLiteral("add_new_paymenttype");
    setup.options.afterAdd = MasterListState::Reload::OnAnyClose;
    setup.options.afterRow = MasterListState::Reload::OnAnyClose;
    setup.read = [] { return cuisineDishAPI::getPaymentMode(); };
    setup.row = [](const Json &row) -> QWidget * {
        return MasterListScreen::rowText(JsonText::get(row, "type", QString()), QStringLiteral("paymentTypeName"));
    };
    // Made at the tap, once the list exists: the count is the one listed then.
    setup.form = [list](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        std::optional<Json> tapped = record;
        // The count goes into a copy, leaving the list's own row unchanged. With one row listed
        // "cnt" is 1 and the form refuses a delete.
        if (tapped && tapped->is_object())
            (*tapped)["cnt"] = int(list->state().rows().size());
        return new PaymentTypeScreen(std::move(tapped), context);
    };
    return setup;
}

} // namespace

PaymentTypeList::PaymentTypeList(AppScope &scope, QWidget *parent)
    : MasterListScreen(scope, paymentTypeListSetup(this), parent)
{ }
