#pragma once

#include "catalog/PaymentMode.h"
#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

// One cash move of the cash day, in ("cashin") or out ("cashout"): its category, the payment
// type of a cash out, and the entry sent to the service. The screen shows it.
class AddCashFlowState : public QObject
{
    Q_OBJECT
public:
    // In the order of ReplyPages' own pages; the form follows the failure page.
    enum class Body { Busy, NoNetwork, Form = 3 };

    explicit AddCashFlowState(QString flowType, QObject *parent = nullptr);

    const QString &flowType() const { return m_flowType; }
    bool cashOut() const { return m_flowType != u"cashin"; }
    // The payment types (cash out: the first chosen), the categories behind the placeholder
    // entry, which becomes the choice; changed() once they are in.
    QCoro::Task<void> getInfo();
    Body body() const { return m_body; }
    void reload();

    const QList<PaymentMode> &payModes() const { return m_payModes; }
    bool isChosen(const PaymentMode &mode) const;
    // A chip's tap: chooses its payment type, or clears the choice when it was the chosen one.
    void tapPayMode(int index);

    // Entry 0 is the placeholder {"id": "0", "category_name": "select_category" translated}.
    const QList<Json> &categories() const { return m_categories; }
    const Json &chosenCategory() const { return m_category; }
    void chooseCategory(const Json &entry) { m_category = entry; }
    QString categoryName() const;

    // The key that stops a save before it is sent: "empty_payment_mode" for a cash out with no
    // payment type chosen.
    std::optional<QString> saveRefusal() const;
    // cash_flow_entry with the amount as it goes out; true when the service took it.
    QCoro::Task<bool> sendData(QString amount, QString description);
    // After a save: the drawer opens for a payment type named "cash" in any capitalisation.
    bool opensDrawer() const;

signals:
    void changed();

private:
    QString m_flowType;
    Body m_body = Body::Busy;
    QList<PaymentMode> m_payModes;
    std::optional<PaymentMode> m_payMode;
    QList<Json> m_categories;
    Json m_category = Json::object();
};
