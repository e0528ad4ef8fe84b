#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
struct UpdateHandOver;

// What the cancel and update of a server order open from the areas above history: the PIN pad,
// the passcode page and the updated totals dialog. Installed at start-up (CheckoutParts::install)
// or by a test that needs them; an unset member answers as closed.
struct OrderChangeParts {
    // The PIN pad over `context`: true once the code matches the PIN setting `pinKey`.
    std::function<QCoro::Task<bool>(QWidget *context, QString pinKey, QString title, QString heading, QString message)>
        askPin;
    // The passcode page: each typed code goes to `check`, and the page closes (true) on the first
    // it accepts; false when it is closed.
    std::function<QCoro::Task<bool>(QWidget *context, QString title, std::function<bool(const QString &)> check)>
        passcode;
    // The new totals of an update: the text it closes with ("updated"), or none.
    std::function<QCoro::Task<std::optional<QString>>(QWidget *context, const UpdateHandOver &handOver)> updateTotals;

    static OrderChangeParts &current();
};
