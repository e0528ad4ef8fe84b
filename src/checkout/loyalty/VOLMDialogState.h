#pragma once

#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

// The VOLM dialog without its widgets: looks a phone up in VOLM and offers all of its redeemable
// points on this bill. Closes with {"phone", "redeem_point"} (the phone that was looked up, even
// when the field was edited since), true to go on without, or nothing when dismissed.
class VOLMDialogState : public QObject
{
    Q_OBJECT
public:
    static constexpr int LOOK_UP_DELAY_MS = 10;

    struct Inputs {
        QString billTotal; // a number's text, "250.0"
        std::optional<CustomerPojo> cardCust {};
        // Given by the table bill, which offers no skip.
        std::optional<OfflineOrder> tableOrder {};
    };

    // `ctx` is the screen the request shows its spinner and messages over (none: silent).
    explicit VOLMDialogState(Inputs inputs, QObject *ctx = nullptr, QObject *parent = nullptr);
    ~VOLMDialogState() override;

    // Removes the keyboard focus before the look-up; set by the view.
    std::function<void()> dropFocus;

    QString phoneText;
    // Set by a look-up whose reply held the redeemable points; emptied as each look-up starts.
    QString points;
    QString phone;

    // Fills the phone from the first source there is (the table order, else the card customer,
    // the order's customer, the delivery order being changed) and looks a filled one up 10 ms later.
    void initState();
    QCoro::Task<void> searchCust();

    bool showPoints() const { return !points.isEmpty(); }
    bool showSkip() const { return !m_inputs.tableOrder.has_value(); }

    void apply();
    void skip();

signals:
    void changed();
    void closeWith(const QVariant &value);

private:
    Inputs m_inputs;
    QObject *m_ctx;
    std::unique_ptr<ClockTimer> m_lookUpTimer;
};
