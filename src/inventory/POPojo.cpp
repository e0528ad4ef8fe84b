/*
 * Turns the service's JSON into purchase orders and their lines. Both fromJson() functions refuse
 * anything but an object, read the fields through one JsonText::Reader and leave the final result
 * to its finish(). An order reads its lines with the line's own fromJson(). Callers take an empty
 * result as unreadable: the lists leave that entry out, and the detail keeps the order it had.
 */
#include "inventory/POPojo.h"

// Turns a JSON null into no value before form() is asked, so that users of the field can put in
// their own fallback with value_or().
OptText POPojo::textOf(JsonText::Reader &r, const char *key)
{
    if (r.isNull(key))
        return std::nullopt;
    return r.form(key);
}

std::optional<PurchaseDetails> PurchaseDetails::fromJson(const Json &obj, QString *error)
{
    if (!obj.is_object()) {
        // The caller may pass no error text, so the pointer is tested before it is written.
        if (error)
            *error = QStringLiteral("purchase order line: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    PurchaseDetails d;
    d.id = r.form("id");
    d.itemId = r.form("item_id");
    d.itemName = POPojo::textOf(r, "item_name");
    d.unitId = r.form("unit_id");
    d.unitName = POPojo::textOf(r, "unit_name");
    d.orderQty = r.form("order_qty");
    d.mainQty = r.formIfPresent("main_qty");
    // Allowed to be missing here, but needed to accept: without it clamped() sets no limit and
    // acceptBody() refuses the line.
    d.qty = r.formIfPresent("qty");
    d.price = r.form("price");
    d.total = r.form("total");
    // An empty text here makes POLinesModel show the ordered quantity and the service's total.
    d.receivedQty = r.form("received_qty");
    return r.finish(std::move(d), QStringLiteral("purchase order line"), error);
}

std::optional<POPojo> POPojo::fromJson(const Json &obj, QString *error)
{
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("purchase order: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    POPojo o;
    // The id that acceptBody() sends back as purchase_order_id and that the list uses to open the
    // detail.
    o.id = r.form("id");
    o.purchaseOrderNo = textOf(r, "purchase_order_no");
    o.dateTime = textOf(r, "date_time");
    o.stockType = textOf(r, "stock_type");
    o.poType = textOf(r, "po_type");
    o.supplier = textOf(r, "supplier");
    o.sendToOutlet = textOf(r, "send_to_outlet");
    o.status = textOf(r, "status");
    // Compared as text: PODetailState shows received quantities for exactly "1", and for ordered
    // ones any other value or none will do.
    o.received = textOf(r, "received");
    o.receivedItems = r.form("received_items");
    o.totalItems = r.form("total_items");
    o.expectedOn = textOf(r, "expected_on");
    o.paymentStatus = textOf(r, "payment_status");
    o.pendingAmount = r.form("pending_amount");
    o.totalAmount = r.form("total_amount");
    o.showAcceptBtn = textOf(r, "show_accept_btn");
    o.sendToOutletId = r.form("send_to_outlet_id");
    o.sendToOutletName = textOf(r, "send_to_outlet_name");
    o.sendToOutletPhone = textOf(r, "send_to_outlet_phone");
    o.supplierId = r.form("supplier_id");
    o.supplierName = textOf(r, "supplier_name");
    o.supplierPhone = textOf(r, "supplier_phone");
    o.orderDate = textOf(r, "order_date");
    o.purchaseOrderStatus = textOf(r, "purchase_order_status");
    o.shippingAddress = textOf(r, "shipping_address");
    o.notes = textOf(r, "notes");
    o.paymentDueDate = textOf(r, "payment_due_date");
    // May hold no list at all, which PODetailState shows as an order without lines.
    o.purchaseDetails = r.list<PurchaseDetails>("purchase_details", &PurchaseDetails::fromJson);
    // The order is moved away here, so further fields have to be read above this line.
    return r.finish(std::move(o), QStringLiteral("purchase order"), error);
}
