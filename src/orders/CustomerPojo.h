#pragma once

#include "catalog/FieldPojo.h"
#include "core/Json.h"
#include "loyalty/CardPojo.h"
#include "orders/AddressPojo.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// A customer as the service sends it. Values keep the text form they came in; an absent value is
// one the service did not send (or sent as null, where only a text is taken).
struct CustomerPojo {
    CustomerPojo() = default;
    CustomerPojo(const QString &name, const QString &phone)
        : name(name)
        , phone_no(phone)
    { }

    OptText id {};
    OptText name {};
    OptText address {}; // the address as one text
    std::optional<QList<AddressPojo>> address_json {};
    OptText email {};
    OptText phone_no {}; // the key of every look-up in the local cache
    OptText tax_id {};
    OptText due_amt {}; // what the customer still owes on partly paid orders
    OptText points {};
    OptText wallet_credit_customer {}; // "enable": may pay by wallet beyond the balance
    OptText card_issue_date {};
    OptText card_expiry_date {};
    OptText cardno {};
    OptText birth_date {}; // "yyyy-MM-dd"
    // The membership cards; the first is the customer's card everywhere. A record read from the
    // service always has a list.
    std::optional<QList<CardPojo>> cardData {};
    OptText wallet_balance {};
    std::optional<QList<FieldPojo>> customer_custom_fields {};

    // None (with the reason in *error) when a value is of another kind than the record takes.
    static std::optional<CustomerPojo> fromJson(const Json &obj, QString *error = nullptr);
    // id, name, address, address_json, email, phone_no, tax_id, points, card_data and the custom
    // fields (the lists only when present); absent texts as null.
    Json toJson() const;

    // The tblcustomer row: name, phone and an empty alternate phone; with `canteen` also the id and
    // the first card's number, balance and id.
    QVariantMap toMap(bool canteen) const;
    // A tblcustomer row: name and phone; with `canteen` also the id and exactly one card.
    static CustomerPojo fromMap(const QVariantMap &row, bool canteen);
    // The same from any row: column(name) gives the column's text, absent for NULL or no column.
    template <typename Column> static CustomerPojo fromColumns(Column &&column, bool canteen);

    // The first card, or none.
    const CardPojo *firstCard() const;

    bool operator==(const CustomerPojo &) const = default;
};

template <typename Column> CustomerPojo CustomerPojo::fromColumns(Column &&column, bool canteen)
{
    CustomerPojo c;
    c.name = column(QStringLiteral("cust_name"));
    c.phone_no = column(QStringLiteral("cust_phone"));
    if (!canteen)
        return c;
    c.id = column(QStringLiteral("cust_id"));
    CardPojo card;
    card.card_number = column(QStringLiteral("card_no"));
    card.current_balance = column(QStringLiteral("balance"));
    card.id = column(QStringLiteral("membership_id"));
    c.cardData = QList<CardPojo> {card};
    return c;
}
