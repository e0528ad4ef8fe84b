#pragma once

#include "core/Json.h"

#include <QList>
#include <QString>
#include <optional>

// One line of a purchase order, and one dispatched line to accept. Every value is the text the
// service sent; "any" values are their text form ("null" when the key is missing).
class PurchaseDetails
{
public:
    QString id;
    QString itemId;
    OptText itemName;
    QString unitId;
    OptText unitName;
    QString orderQty;
    OptText mainQty; // the ordered quantity of a dispatched line; absent when not sent
    OptText qty; // the dispatched quantity; absent when not sent
    QString price;
    QString total;
    QString receivedQty;

    static std::optional<PurchaseDetails> fromJson(const Json &obj, QString *error = nullptr);
};

// One purchase order as the service sends it.
class POPojo
{
public:
    QString id;
    OptText purchaseOrderNo;
    OptText dateTime;
    OptText stockType;
    OptText poType;
    OptText supplier;
    OptText sendToOutlet;
    OptText status;
    OptText received;
    QString receivedItems;
    QString totalItems;
    OptText expectedOn;
    OptText paymentStatus;
    QString pendingAmount;
    QString totalAmount;
    OptText showAcceptBtn; // "yes": the dispatched lines wait for the outlet's acceptance
    QString sendToOutletId;
    OptText sendToOutletName;
    OptText sendToOutletPhone;
    QString supplierId;
    OptText supplierName;
    OptText supplierPhone;
    OptText orderDate;
    OptText purchaseOrderStatus;
    OptText shippingAddress;
    OptText notes;
    OptText paymentDueDate;
    // No list at all when the key is missing or null.
    std::optional<QList<PurchaseDetails>> purchaseDetails;

    bool showsAcceptForm() const { return showAcceptBtn == u"yes"_qs; }

    static std::optional<POPojo> fromJson(const Json &obj, QString *error = nullptr);

    // A value kept as text: a string as it is, a number or other value in its text form, null or
    // missing absent. The service does not always send its texts as strings.
    static OptText textOf(JsonText::Reader &r, const char *key);
};
