#pragma once

#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The home screen's customer search without its widgets: the customers found for the typed
// phone, and the way to adding one when there is none. The dialogs it opens are handed in.
class SearchCustDialogState : public QObject
{
    Q_OBJECT
public:
    struct Steps {
        // True for yes, false for no, none when dismissed.
        std::function<QCoro::Task<std::optional<bool>>()> askAdd;
        // The customer added for the search text, none when that dialog closed without one.
        std::function<QCoro::Task<std::optional<CustomerPojo>>(QString)> add;
        std::function<void()> dropFocus;
    };
    // How a search ends for the dialog: open, or closed with a customer or without.
    struct Outcome {
        bool close = false;
        std::optional<CustomerPojo> customer {};
    };

    explicit SearchCustDialogState(Steps steps, QObject *parent = nullptr);

    QString text; // as typed
    QList<CustomerPojo> found;

    // Nothing for an empty text; else asks the service. A failed search counts as no hit.
    QCoro::Task<Outcome> searchCust();
    // "name<tab>phone", an absent part empty.
    static QString rowText(const CustomerPojo &customer);

signals:
    void changed();

private:
    Steps m_steps;
};
