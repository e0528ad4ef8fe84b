#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

// Order number, order token and the daily display token of a new order, made locally from the
// last numbers the terminal can see; and the next sitting label. Make a fresh one per order.
//
// A number is used up before anything that carries it leaves the terminal (a post, a table start,
// a payment request) or is kept (an order row): a reply that never comes, or a crash after the
// request, then never gives the number out again.
class GenerateToken
{
public:
    // Keys: orderno, token, display_token. Continues after the last number used up too.
    QCoro::Task<QMap<QString, QString>> generateToken();
    // Records `orderNo` as used for the signed-in outlet and staff member, durably unless a
    // transaction is open (then with it). A number of another year, of the former layout, or below
    // the last one used changes nothing. False when the write failed.
    [[nodiscard]] static bool useUp(const QString &orderNo);
    QCoro::Task<QString> generateSitting();

    int runningNumber() const { return m_orderNo; }
    int displayNumber() const { return m_displayToken; }

private:
    int m_orderNo = 1;
    int m_displayToken = 1;
};
