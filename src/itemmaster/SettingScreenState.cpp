/*
 * Carries the decimal places from the provider to the page and back through the service. open()
 * loads the current value, choose() replaces it in memory, and save() sends it and stores it
 * locally after success.
 */
#include "itemmaster/SettingScreenState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

namespace {
QString settingOnOffText(QLatin1StringView key)
{
    return KeyConst::retriveVal(key) ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

SettingScreenState::SettingScreenState(PlaceOrderProvider &provider, QObject *parent)
    : QObject(parent)
    , m_provider(provider)
{ }

QCoro::Task<void> SettingScreenState::open()
{
    QPointer<SettingScreenState> self(this);
    co_await Platform::clock().delay(10);
    if (!self)
        co_return;
    // The number becomes text to match the radios' values: 2 gives "2".
    m_chosen = QString::number(m_provider.dval());
    emit changed();
}

void SettingScreenState::choose(const QString &value)
{
    m_chosen = value;
    emit changed();
}

QCoro::Task<bool> SettingScreenState::save()
{
    QPointer<SettingScreenState> self(this);
    // Copied before the wait, so the value stored is the one sent, even if another radio is tapped
    // meanwhile.
    const QString value = m_chosen;
    const Json reply = co_await cuisineDishAPI::updateDecimalVal(
        value, settingOnOffText(SettingKey::AskPin), settingOnOffText(SettingKey::CashierPin));
    if (!self)
        co_return false;
    const auto success = reply.find("success");
    if (success == reply.end() || !success->is_number() || success->get<double>() != 1.0)
        co_return false;
    ApiResponse::showMsg(tr_("update_success_msg"));
    // Stored before getConfig(), so the provider's reload finds the new value.
    KeyConst::saveString(SettingKey::DecimalPlaces, value);
    m_provider.getConfig();
    co_return true;
}
