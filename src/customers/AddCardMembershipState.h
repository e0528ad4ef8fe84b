#pragma once

#include "customers/CustomFieldForm.h"
#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

// The membership card screen without its widgets: gives a card number to a customer the service
// knows (found by phone or name, or handed in) or creates a new customer with the card. The
// screen writes the texts it edits here (the phone through setPhone) and shows them on changed().
class AddCardMembershipState : public QObject
{
    Q_OBJECT
public:
    struct Inputs {
        std::optional<CustomerPojo> customer {}; // the customer to give a card
        bool isReturn = false; // close after an add, with the phone
    };
    struct Pickers {
        std::function<QCoro::Task<std::optional<CustomerPojo>>(QList<CustomerPojo>)> customer;
        std::function<QCoro::Task<std::optional<QDate>>(QDate, QDate, QDate)> date;
        std::function<QCoro::Task<std::optional<QTime>>(QDateTime)> time;
        std::function<void()> dropFocus;
        std::function<void(QString phone)> close; // isReturn: the add is done
    };

    AddCardMembershipState(Inputs inputs, Pickers pickers, QObject *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }

    QString searchText;
    QString name;
    QString phone;
    QString email;
    QString address;
    QString cardNo;
    std::optional<QDate> birthDate;
    std::optional<CustomerPojo> selected;
    QString walletName;
    QString cardMembership;
    bool samePhone = false; // the card number follows the phone
    CustomFieldForm custom;

    // Reads the settings and the custom fields, then fills from the handed-in customer.
    void getData();
    QString title() const;

    // The phone input changed: with the tick set the card number follows it.
    void setPhone(const QString &text);
    void toggleSamePhone();
    // An empty search does nothing; else the form starts over and the service is asked.
    QCoro::Task<void> searchCust();
    void setCustData(const CustomerPojo &customer);
    // The birth date, only while no customer is selected.
    QCoro::Task<void> selectDate();
    QString birthDateText() const;
    // The camera scanner; a cancelled scan changes nothing.
    QCoro::Task<void> scan();

    std::optional<QString> nameError(const QString &text) const;
    std::optional<QString> phoneError(const QString &text) const;
    std::optional<QString> cardError(const QString &text) const;

    // After the screen's validators: the card for the selected customer, else a new customer.
    QCoro::Task<void> submit();
    QCoro::Task<void> addCust();
    QCoro::Task<void> addCard();
    // Forgets the customer and empties every input but the search and the tick; no defaults.
    void resetCtrl();

signals:
    void changed();

private:
    void added();

    Inputs m_inputs;
    Pickers m_pickers;
};
