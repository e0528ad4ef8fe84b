#pragma once

#include "orderentry/OfferItemDialogState.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// The cashier's pick of free dishes for a buy-and-get offer: one row per free dish with a
// stepper; Save adds the chosen dishes through the add action and closes with "added".
class OfferItemDialog : public QWidget
{
    Q_OBJECT
public:
    OfferItemDialog(const Json &offer, OfferHelper::AddAction add, QWidget *context, QWidget *parent = nullptr);
    // Shown modal; "added" after Save, none when closed otherwise.
    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, Json offer, OfferHelper::AddAction add);

    OfferItemDialogState &state() { return m_state; }
    void plusClick(const QString &dishId);
    void minusClick(const QString &dishId);
    void saveClick();

private:
    void rowsUI();

    OfferItemDialogState m_state;
    OfferHelper::AddAction m_add;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_body = nullptr;
};
