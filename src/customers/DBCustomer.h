#pragma once

#include "core/DbSchema.h"

#include <QList>
#include <QString>

struct CustomerPojo;

// Cache of customers by phone, with their first membership card, for look-ups without a request.
// Rows are written as CustomerPojo::toMap gives them under the setting "canteen"; with it off the
// cache keeps name and phone only. Every operation is one transaction (a savepoint inside the
// caller's) and is done when it returns.
class DBCustomer
{
public:
    static constexpr const char *TABLE = DbSchema::Customer.name;
    static constexpr const char *CREATE_CUST = DbSchema::Customer.create;

    // The new row id, -1 when the insert failed.
    static qint64 addCust(const CustomerPojo &customer);
    // True when a row holds the phone as its phone or as its alternate phone (always "", so the
    // empty text is known as soon as any row exists).
    static bool isExist(const QString &phone);
    // Sets the balance of every row of that service id.
    [[nodiscard]] static bool updateCustBal(const QString &balance, const QString &custId);
    // The rows of exactly this phone (the alternate phone is not searched), in stored order.
    static QList<CustomerPojo> searchCustomer(const QString &phone);
    // Every row, in stored order.
    static QList<CustomerPojo> searchList();
    static int getCustCount();
    [[nodiscard]] static bool deleteAllCust();
    // Stores one downloaded customer: updateCust when its phone is cached, else addCust.
    [[nodiscard]] static bool checkCust(const CustomerPojo &customer);
    // Writes the service id and, when the customer has a card, the first card's balance, number
    // and id into the rows of its phone. The stored name stays.
    [[nodiscard]] static bool updateCust(const CustomerPojo &customer);
    // Replaces every row by a whole download, as checkCust of each customer in turn on an emptied
    // table would store it: a phone that comes again updates the row of its first appearance. False,
    // with the old rows kept, when it could not be stored.
    [[nodiscard]] static bool replaceAllCust(const QList<CustomerPojo> &customers, QString *error = nullptr);
};
