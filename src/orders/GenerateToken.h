#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

// Order number, order token and the daily display token of a new order, made locally from the
// last numbers the terminal can see; and the next sitting label. Make a fresh one per order.
class GenerateToken
{
public:
    // Keys: orderno, token, display_token.
    QCoro::Task<QMap<QString, QString>> generateToken();
    QCoro::Task<QString> generateSitting();

    int runningNumber() const { return m_orderNo; }
    int displayNumber() const { return m_displayToken; }

private:
    int m_orderNo = 1;
    int m_displayToken = 1;
};
