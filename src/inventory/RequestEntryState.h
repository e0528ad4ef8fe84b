#pragma once

#include "inventory/EntryPickChoice.h"
#include "inventory/EntryState.h"

// What DONE does on a request screen, by the lines and the supplier or location choice: the
// first rule that holds ends the tap.
namespace RequestDone {

enum class Step { FillData, EmptySupplier, EmptyLocation, LoadList, OpenPicker, Confirm };

Step of(int lineCount, bool toSupplier, const EntryPickChoice &choice);

} // namespace RequestDone

// A request screen: the entry pattern with the lines sent as a pending purchase order (status
// "1") to a supplier, when the send-to text is "supplier", or else to a location (a warehouse or
// another outlet). The send-to text travels to the service unchanged.
template <typename Form> class RequestEntryState : public EntryState<Form>
{
public:
    using Base = EntryState<Form>;

    struct RequestSetup {
        typename Base::FormSetup form; // its post is the purchase order's
        QString messageKey; // the confirmation's question
        QString noLabelKey; // the red button's text
        bool translateNoLabel = true; // false: the key is shown as it is
        bool forgetSupplierList = true; // after a success the supplier list is read again
    };

    RequestEntryState(QString sendTo, RequestSetup setup, QObject *parent = nullptr);

    const QString &sendTo() const { return m_sendTo; }
    bool toSupplier() const { return m_sendTo == u"supplier"; }
    // The suppliers for "supplier", else the locations.
    EntryPickChoice &choice() { return m_choice; }
    const EntryPickChoice &choice() const { return m_choice; }

    // The keys after the lines: purchase_date (today), notes, shipping_address, send_to, then
    // supplier_id or send_to_outlet_id, status "1".
    Json sendTail(const QString &note) const;
    // Posts the request with `note`, only once the fitting choice is made.
    QCoro::Task<void> setSendData(QString note);

protected:
    QCoro::Task<void> sendStep() override;
    void loaded() override;
    void resetAfterSuccess() override;

private:
    QString m_sendTo;
    QString m_messageKey;
    QString m_noLabelKey;
    bool m_translateNoLabel;
    bool m_forgetSupplierList;
    EntryPickChoice m_choice;
};

extern template class RequestEntryState<StockEntryForm>;
extern template class RequestEntryState<RecipeEntryForm>;

// The stock request screen's state (route "RequestStock"): inventory items, a total row.
class RequestStockState : public RequestEntryState<StockEntryForm>
{
public:
    explicit RequestStockState(QString sendTo, QObject *parent = nullptr);
};

// The raw-material request screen's state (route "RequestRawMaterial"): nothing is read again
// after a request.
class RequestRawMaterialState : public RequestEntryState<RecipeEntryForm>
{
public:
    explicit RequestRawMaterialState(QString sendTo, QObject *parent = nullptr);
};
