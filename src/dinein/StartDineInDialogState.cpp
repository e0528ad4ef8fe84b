/*
 * Decides what the start dialog asks, checks the customer's details and packs the answers. The
 * constructor fixes customerRequired; load fills cashiers and selected and has to run before
 * result, which reads selected.
 */
#include "dinein/StartDineInDialogState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/ContactRules.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/SettingKeys.h"
#include "orders/DBWaiter.h"

StartDineInDialogState::StartDineInDialogState(bool dineinView, bool userSelection)
    : m_dineinView(dineinView)
    , m_userSelection(userSelection)
{
    OutletHelper outlet;
    outlet.loadIds();
    customerRequired = outlet.isfenlow();
}

void StartDineInDialogState::load()
{
    cashiers = DBWaiter::getWaiterList(QStringLiteral("no"));
    AppConst::printLogString(QStringLiteral("cashier list:%1").arg(cashiers.size()));
    const QString signedIn = KeyConst::retriveString(SettingKey::WaiterId);
    selected.reset();
    for (const Waiter &w : std::as_const(cashiers)) {
        // Ids are compared as text, so 7 matches a stored "7"; waiters without an id are skipped,
        // and no match leaves selected empty.
        if (w.id && QString::number(*w.id) == signedIn) {
            selected = w;
            break;
        }
    }
}

std::optional<QString> StartDineInDialogState::nameError(const QString &name) const
{
    if (customerRequired && name.isEmpty())
        return tr_("empty_name");
    return std::nullopt;
}

std::optional<QString> StartDineInDialogState::phoneError(const QString &phone) const
{
    if (customerRequired && phone.isEmpty())
        return tr_("empty_phone");
    // An optional phone gets here even when empty, so the contact rules decide on that case.
    return ContactRules::phoneError(phone, KeyConst::retriveString(SettingKey::CountryCode));
}

QVariantMap StartDineInDialogState::result(const QString &name, const QString &phone, const QString &guests) const
{
    QVariantMap m {
        {QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}, {QStringLiteral("noofppl"), guests}};
    // A hidden field leaves the key out, while a shown one without a choice stores an invalid
    // QVariant.
    if (showCashier())
        m.insert(QStringLiteral("cashier"), selected ? QVariant::fromValue(*selected) : QVariant());
    return m;
}
