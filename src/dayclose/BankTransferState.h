#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>

// A bank deposit of the till's cash, and the deposits the service holds (the history); one
// made today may be deleted.
class BankTransferState : public QObject
{
    Q_OBJECT
public:
    explicit BankTransferState(QObject *parent = nullptr);

    // The outlet's ids, then, but for the brand that keeps no history here, the history 10 ms
    // later and the currency before the amount.
    QCoro::Task<void> open();
    bool showsCurrency() const { return m_showsCurrency; }
    // bank_deposite_history: a list reply is the history, anything else none; changed() after.
    QCoro::Task<void> getData();
    const QList<Json> &history() const { return m_history; }

    // A deposit of `today` by its "deposite_time" ("yyyy-MM-dd HH:mm:ss"); any other time text
    // is of no day.
    static bool deletable(const Json &row, QDate today);
    // delete_bank_deposite_entry; when the service did, the history again 500 ms later, else its
    // "message". True when it did.
    QCoro::Task<bool> remove(Json row);
    // update_bank_deposite with the amount as it goes out; true when the service took it.
    QCoro::Task<bool> sendData(QString amount, QString note);

signals:
    void changed();

private:
    QList<Json> m_history;
    bool m_showsCurrency = false;
};
