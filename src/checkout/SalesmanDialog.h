#pragma once

#include "orderentry/CheckoutDialogs.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <optional>

class QLabel;
class ScreenWatch;
class VelkoButton;
class VelkoButtonRed;
class VelkoSearch;
class VelkoTextController;

// Finds a salesman by the employee code typed in and attaches him to the order.
class SalesmanDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SalesmanDialog(QWidget *context = nullptr, QWidget *parent = nullptr);

    static inline const QString SKIP = QStringLiteral("skip");
    // The found Waiter, or the text "skip"; none when closed otherwise.
    static QCoro::Task<std::optional<QVariant>> open(QWidget *context);
    // The same as a checkout answer: its waiter, or its text "skip"; nothing when dismissed.
    static QCoro::Task<CheckoutAnswer> ask(QWidget *context);

    const std::optional<Waiter> &found() const { return m_found; }
    VelkoSearch *searchField() const { return m_search; }
    QLabel *foundLine() const { return m_foundLine; }
    VelkoButton *submitButton() const { return m_submit; }
    VelkoButtonRed *skipButton() const { return m_skip; }

private:
    void fitScreen(QSize screen);
    void search();
    void redraw();

    ScreenWatch *m_watch;
    VelkoTextController *m_ctrl;
    VelkoSearch *m_search = nullptr;
    QLabel *m_foundLine = nullptr;
    VelkoButton *m_submit = nullptr;
    VelkoButtonRed *m_skip = nullptr;
    std::optional<Waiter> m_found;
};
