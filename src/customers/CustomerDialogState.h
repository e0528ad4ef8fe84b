#pragma once

#include "catalog/FieldPojo.h"
#include "core/OutletHelper.h"
#include "customers/CustomFieldForm.h"
#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <QVariantMap>
#include <functional>
#include <optional>

// The customer form without its widgets, for checkout and for adding a customer or editing the
// customer of a served order: how it opens, the search, filling the form from a customer, the
// date pickers, what each field requires and what it closes with. The dialog writes its fields'
// texts here as they are edited and shows them again on changed(); the pickers it opens are
// handed in, so the form can be driven without a window.
class CustomerDialogState : public QObject
{
    Q_OBJECT
public:
    enum class Kind {
        Checkout, // the customer travels with the order
        Add, // creates the customer on the service
        Edit, // changes the customer of an order the service holds
    };

    struct Args {
        Kind kind = Kind::Checkout;
        bool isPartial = false; // a part payment has been entered
        bool isPackExist = false;
        // The current-language text of "pick_up" or "delivery" for a delivery order, else empty.
        QString deliveryType {};
        QString payType {}; // the chosen payment mode's type
        std::optional<CustomerPojo> cardCust {}; // the order's card-membership customer
        std::optional<OfflineOrder> tableOrder {}; // the running table order
        QString addText {}; // Add: the text of the search that found nobody
        std::optional<CustomerPojo> custPojo {}; // Edit: the order's customer
        QString orderId {}; // Edit: the service's id of that order
    };

    // What the form asks of the screen. Each picker completes with none when it was dismissed.
    struct Pickers {
        std::function<QCoro::Task<std::optional<CustomerPojo>>(QList<CustomerPojo>)> customer;
        std::function<QCoro::Task<std::optional<QString>>(QList<AddressPojo>)> address;
        // start, first, last
        std::function<QCoro::Task<std::optional<QDate>>(QDate, QDate, QDate)> date;
        std::function<QCoro::Task<std::optional<QTime>>(QDateTime)> time;
        std::function<void()> dropFocus;
    };

    static constexpr const char *DATE_FORMAT = CustomFieldForm::DATE_FORMAT;
    static constexpr const char *DATE_TIME_FORMAT = CustomFieldForm::DATE_TIME_FORMAT;

    CustomerDialogState(Args args, Pickers pickers, QObject *parent = nullptr);

    const Args &args() const { return m_args; }

    // The form as it stands.
    QString searchText;
    QString name;
    QString phone;
    QString email;
    QString address;
    QString taxId;
    QString comment; // the note
    std::optional<QDate> birthDate;
    // The outlet's custom fields, each with the input the form edits.
    CustomFieldForm custom;
    QList<FieldPojo> &fields = custom.fields;
    std::optional<CustomerPojo> chosen; // the customer the form was last filled from
    QList<CustomerPojo> suggestions; // the cached customers the search box suggests
    QString lastCustNo; // the phone of the last order's customer, offered under the search box
    bool addPhone = false; // the outlet asks for every customer's name and phone
    OutletHelper outletHelper;

    // Loads the suggestions and the custom fields, then fills the form from the order served.
    void getData();
    void getInfo();

    // A text the search puts into the phone field rather than the name field.
    static bool isPhoneText(const QString &text);
    // The search button: an empty box only says so; else the text goes into the phone or the
    // name field and the service is asked.
    QCoro::Task<void> search();
    // One hit fills the form, several are offered to pick from, none changes nothing.
    QCoro::Task<void> searchCust();
    // Makes the customer the chosen one and fills the form from it.
    void fillFrom(const CustomerPojo &customer);
    // Fills the form from a record; the birth date and the custom answers start over, so nothing
    // of a customer filled before stays with this one.
    void setCustData(const CustomerPojo &customer);

    // The birth date (no index) or custom date field `i`; tmPicker asks the time after the date.
    QCoro::Task<void> selectDate(std::optional<int> i = std::nullopt, bool tmPicker = false);
    // The chosen customer has saved addresses to pick from.
    bool offersAddressChange() const;
    QCoro::Task<void> changeAddress();
    QString birthDateText() const; // "dd/MM/yyyy", "" without a date

    // A tap on an option row: a radio field takes it, a check-box field adds or drops it.
    void chooseOption(int i, const QString &option);
    static bool isShown(const FieldPojo &field) { return CustomFieldForm::isShown(field); }

    bool nameRequired() const;
    bool phoneRequired() const;
    bool addressRequired() const;
    bool noteRequired() const;
    // The message under each field, none when it may stand.
    std::optional<QString> nameError(const QString &text) const;
    // Digits only, as many as the outlet's country gives (ContactRules).
    std::optional<QString> phoneError(const QString &text) const;
    // An e-mail is not asked for; one typed is an address.
    std::optional<QString> emailError(const QString &text) const;
    std::optional<QString> addressError(const QString &text) const;
    std::optional<QString> noteError(const QString &text) const;
    std::optional<QString> customTextError(int i, const QString &text) const;

    // Writes each field's answer as its value; the names of the required choices left empty.
    QStringList completeFields();
    // The customer the form makes: the five texts, the birth date when set and the answered
    // custom fields; nothing else of a customer it was filled from.
    CustomerPojo formCustomer() const;
    // {"cust", "comment"} once every required choice is made; else says which are missing.
    std::optional<QVariantMap> complete();
    // Add: posts the new customer. The service's record when it sends one; the customer as sent
    // when it only says it stored it; none when it refused or could not be reached.
    QCoro::Task<std::optional<CustomerPojo>> addCustomer();
    // Edit: posts the form to the order; the customer as sent once the service took it.
    QCoro::Task<std::optional<CustomerPojo>> editCust();

    // Keeps a customer the service found in the local cache unless a row holds its phone (as phone or
    // alternate phone); one without a phone is not kept. The wallet and loyalty dialogs cache by it too.
    static void cacheCustomer(const CustomerPojo &customer);
    // The customer's birth date as the service writes it; none when blank, "null" or not a date.
    static std::optional<QDate> birthDateOf(const CustomerPojo &customer);
    // The first saved address once the customer has two or more; else the plain address.
    static QString cardAddress(const CustomerPojo &customer);
    // The birth date picker, opened at `current` or today, from 1800 to today.
    static QCoro::Task<std::optional<QDate>> pickBirthDate(
        std::function<QCoro::Task<std::optional<QDate>>(QDate, QDate, QDate)> date, std::optional<QDate> current);

signals:
    void changed();

private:
    bool isCheckout() const { return m_args.kind == Kind::Checkout; }
    void fillFromTableOrder(const OfflineOrder &order);
    void fillFromDeliveryOrder(const Order_DetailPojo &order);
    // The order values the form opens from: the home screen's customer, the delivery order
    // being changed.
    static std::optional<CustomerPojo> homeCustomer();
    static std::optional<Order_DetailPojo> updatedDeliveryOrder();
    Args m_args;
    Pickers m_pickers;
};
