/*
 * Turns two outlet settings and the chip taps into the category that accompanies the checkout
 * answer.
 */
#include "orderentry/QuickConfirmationAlertState.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

void QuickConfirmationAlertState::getData()
{
    // Outside canteens the second setting is not read: showOptions keeps its default of false and
    // cmt stays empty.
    if (KeyConst::retriveVal(SettingKey::Canteen)) {
        showOptions = KeyConst::retriveVal(SettingKey::QuickOption);
        if (showOptions)
            cmt = options.first();
    }
}

void QuickConfirmationAlertState::option(const QString &text, bool selected)
{
    cmt = selected ? text : options.first();
}

QVariantMap QuickConfirmationAlertState::result(const QString &action) const
{
    return {{QStringLiteral("action"), action}, {QStringLiteral("cmt"), cmt}};
}
