/*
 * Holds the amount as passed in and, after load(), the outlet's name, UPI id and link text;
 * offeredFor() reads the settings itself and needs no instance.
 */
#include "checkout/UPIQRDialogState.h"

#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <cmath>

UPIQRDialogState::UPIQRDialogState(QString amount)
    : m_amount(std::move(amount))
{ }

void UPIQRDialogState::load()
{
    m_brandName = KeyConst::retriveString(SettingKey::BrandName);
    m_upiId = KeyConst::retriveString(SettingKey::UpiId);
    m_qrText = PrintFormat::qrTxt(QString(), linkAmount(m_amount));
}

QString UPIQRDialogState::amountText() const
{
    return PrintFormat::setFormat(m_amount);
}

// Binary noise goes here: "105.49999999" becomes "105.50". Infinite values give "" too.
QString UPIQRDialogState::linkAmount(const QString &amount)
{
    const std::optional<double> v = PrintFormat::parseNumber(amount);
    if (!v || !std::isfinite(*v))
        return QString();
    return PrintFormat::toFixed(*v, 2).value_or(QString());
}

bool UPIQRDialogState::offeredFor(const QString &paymentModeId)
{
    const QString upiId = KeyConst::retriveString(SettingKey::UpiId);
    const QString upiMode = KeyConst::retriveString(SettingKey::UpiPaymentMode);
    // The empty tests keep an empty payment mode id from matching an unset setting.
    return !upiId.isEmpty() && !upiMode.isEmpty() && paymentModeId == upiMode;
}
