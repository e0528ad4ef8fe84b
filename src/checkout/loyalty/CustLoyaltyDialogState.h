#pragma once

#include "customers/CustomFieldForm.h"
#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

// The outlet's own loyalty points step, without its widgets: finds the bill's customer on the
// service (adding one who is not found), fills the details, custom fields and points, and works
// out what paying in full or redeeming the points closes with. The screen hands in its pickers and
// writes the texts it edits here; changed() asks it to show the state again.
class CustLoyaltyDialogState : public QObject
{
    Q_OBJECT
public:
    struct Inputs {
        bool isPackExist = false;
        bool isPartial = false;
        bool isContinue = false; // order entry: continue with the customer, no pay or redeem
        std::optional<CustomerPojo> cardCust {}; // found by membership card
        QString orderType {}; // a delivery's chosen type label, else empty
        QString amount {}; // the bill as decimal text
        std::optional<OfflineOrder> tableOrder {}; // the table order being finished
    };

    // What the state asks of its screen. Each completes with none when dismissed.
    struct Pickers {
        std::function<QCoro::Task<std::optional<CustomerPojo>>(QList<CustomerPojo>)> customer;
        std::function<QCoro::Task<std::optional<bool>>()> askAdd; // "add this customer?"
        std::function<QCoro::Task<std::optional<CustomerPojo>>(QString searchText)> addCustomer;
        std::function<QCoro::Task<std::optional<QString>>(QList<AddressPojo>)> address;
        std::function<QCoro::Task<std::optional<QDate>>(QDate, QDate, QDate)> date;
        std::function<QCoro::Task<std::optional<QTime>>(QDateTime)> time;
        std::function<void()> dropFocus;
    };

    // How long after opening the prefilled customer is filled and searched.
    static constexpr int PREFILL_DELAY_MS = 10;

    CustLoyaltyDialogState(Inputs inputs, Pickers pickers, QObject *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }

    // The texts the dialog edits.
    QString searchText;
    QString name;
    QString phone;
    QString address;
    QString taxId;
    std::optional<QDate> birthDate;
    std::optional<CustomerPojo> chosen;
    QString pointsRate; // points per unit of currency
    QString lastCustNo;
    QString redeemPoints = QStringLiteral("0");
    QString amountLeft;
    bool detailsRequired = false; // every customer needs a name and a phone
    QList<CustomerPojo> suggestions;
    CustomFieldForm custom;

    // Reads the settings and the local tables, then prefills the customer and starts the search
    // PREFILL_DELAY_MS later when a phone is known.
    void initState();
    void getData();
    void getInfo();
    // The prefill and the delayed first search of initState, once the reads are done.
    void prefill();

    // The search button: empty says so; else the customer is forgotten and the service asked.
    QCoro::Task<void> searchCust();
    // Fills the dialog from a customer: its details, its answers (all others back at their
    // defaults), what its points redeem, and keeps it in the local cache.
    void setCustData(const CustomerPojo &customer);
    QCoro::Task<void> selectDate(std::optional<int> i = std::nullopt, bool tmPicker = false);
    bool offersAddressChange() const;
    QCoro::Task<void> changeAddress();
    QString birthDateText() const;

    // What the dialog shows.
    bool showSearch() const { return !m_inputs.cardCust; }
    bool showPoints() const;
    bool showRedeem() const;
    bool showSkip() const;
    QString pointsText() const { return chosen ? chosen->points.value_or(QString()) : QString(); }

    // The messages under the fields (the pay and redeem buttons run them).
    std::optional<QString> nameError(const QString &text) const;
    std::optional<QString> phoneError(const QString &text) const;
    std::optional<QString> addressError(const QString &text) const;

    // What each button closes with; none while a required choice is missing (the snackbar
    // names it). The pay and redeem buttons run the field validators first, on the screen.
    std::optional<QVariant> pay();
    std::optional<QVariant> redeem();
    std::optional<QVariant> continueWith();

    // Reads a points or amount text; what does not read as a number counts 0.
    static double number(const QString &text);

signals:
    void changed();

private:
    QCoro::Task<void> prefillLater(bool fill);
    QCoro::Task<void> runSearch();
    void dropFocus();
    // The chosen customer with the custom answers, once every required one is given.
    std::optional<CustomerPojo> answeredCustomer();
    QVariantMap closeMap(const CustomerPojo &cust, const QString &redeemed, const QString &redeemAmount,
        const QString &payAmt, double balance) const;

    Inputs m_inputs;
    Pickers m_pickers;
};
