#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class CustomerSummaryState;
class Navigator;
class QPushButton;

// The open order's customer in short (name, phone, card balance, the way to the history, the
// detail and the figures) and the choice of the order's kind. Its close button asks whether to
// go on with the order; a tap outside closes it with nothing.
class CustomerSummaryDialog : public QWidget
{
    Q_OBJECT
public:
    // `navigator` (not owned, may be null) opens the history and the detail above the dialog;
    // `currency` goes before the figures' amounts.
    CustomerSummaryDialog(Navigator *navigator, QString currency, QWidget *context, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QVariantMap>> open(QWidget *context, Navigator *navigator, QString currency);

    CustomerSummaryState &state() { return *m_state; }
    // The buttons by their translation keys, those shown only.
    QPushButton *button(const QString &key) const;
    QWidget *closeButton() const;
    QCoro::Task<void> askContinue();

private:
    QCoro::Task<void> openAbove(QString route, QVariant argument);
    QPushButton *addButton(const QString &key, bool red, std::function<void()> action);

    CustomerSummaryState *m_state;
    QPointer<Navigator> m_navigator;
    QString m_currency;
    QWidget *m_bar = nullptr;
    QList<QPushButton *> m_buttons;
};
