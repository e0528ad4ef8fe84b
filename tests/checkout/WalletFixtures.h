#pragma once

#include "checkout/WalletDialogState.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <string>

namespace WalletFx {

// A service customer with one card; `balance` null leaves "current_balance" out.
inline Json member(const std::string &name, const std::string &phone, const Json &balance, const Json &credit = nullptr,
    int id = 101, int cardId = 500)
{
    // Card 500 gets the number "TVK-500", so a test can work out the number from the id it passes.
    Json card = {{"id", cardId}, {"card_number", "TVK-" + std::to_string(cardId)}};
    if (!balance.is_null())
        card["current_balance"] = balance;
    Json c = {{"id", id}, {"name", name}, {"phone_no", phone}, {"card_data", Json::array({card})}};
    if (!credit.is_null())
        c["wallet_credit_customer"] = credit;
    return c;
}

inline Json withoutCard(const std::string &name, const std::string &phone)
{
    return {{"id", 102}, {"name", name}, {"phone_no", phone}, {"card_data", Json::array()}};
}

// What the dialogs ask of the screen, scripted, with what was asked in order.
struct Screen {
    QStringList asked;
    std::optional<bool> addAnswer {};
    int pick = -1; // the row picked of several; -1 closes the list
    QVariant addCardAnswer {}; // what "AddCardMembership" closes with
    QVariant topUpAnswer {}; // what "WalletBalance" closes with
    std::optional<bool> question {};
    QList<QPair<QString, QVariant>> pushed;

    WalletDialogState::Ports ports()
    {
        // The functions capture this Screen by address, so it has to outlive the ports and stay
        // where it is. Answers are read at the call, so a test may change them between steps.
        WalletDialogState::Ports p;
        p.addCustomer = [this]() -> QCoro::Task<std::optional<bool>> {
            asked.append(QStringLiteral("addCustomer"));
            co_return addAnswer;
        };
        p.pickCustomer = [this](QList<CustomerPojo> found) -> QCoro::Task<std::optional<CustomerPojo>> {
            asked.append(QStringLiteral("pick:%1").arg(found.size()));
            // A row outside the list counts as closing it, so a script written for two customers
            // does not read past a list of one.
            if (pick < 0 || pick >= found.size())
                co_return std::nullopt;
            co_return found.at(pick);
        };
        p.push = [this](QString name, QVariant argument) -> QCoro::Task<QVariant> {
            asked.append(name);
            pushed.append({name, argument});
            // Every route other than "WalletBalance" closes with addCardAnswer.
            co_return name == QLatin1String("WalletBalance") ? topUpAnswer : addCardAnswer;
        };
        p.question = [this](QString, QString message) -> QCoro::Task<std::optional<bool>> {
            asked.append(QStringLiteral("question:") + message);
            co_return question;
        };
        return p;
    }
};

} // namespace WalletFx
