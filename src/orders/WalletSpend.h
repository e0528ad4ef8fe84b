#pragma once

#include <QString>
#include <QStringList>

// The wallet payments this terminal has stored that the service does not have yet: its figure
// of a card's balance does not count them.
namespace WalletSpend {

// The amounts (order grand totals, as stored) paid from that card by orders not yet on the
// service: counter orders and finished table orders paid by wallet, cancelled ones left out.
QStringList unsentOf(const QString &cardId);

// The same for the food court's wallet, whose bills name the customer by phone: orders paid by a
// food-court wallet type that wait to be sent.
QStringList unsentFoodCourtOf(const QString &phone);

} // namespace WalletSpend
