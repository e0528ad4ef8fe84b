#pragma once

#include "checkout/splitbill/SplitItemDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class PlaceOrderProvider;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The parts of a split bill, each with its customer, payment type and "charge". Closes with
// "finishOrder" or "resetOrder"; a close or a tap outside gives nothing.
class SplitItemDialog : public QWidget
{
    Q_OBJECT
public:
    SplitItemDialog(OfflineOrder splitOrder, QList<SplitPart> parts, const PlaceOrderProvider &provider,
        QWidget *context, QWidget *parent = nullptr);

    // `onPaid` hears of each part paid, whatever the dialog closes with.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, OfflineOrder splitOrder, QList<SplitPart> parts,
        const PlaceOrderProvider &provider, std::function<void(QList<int>)> onPaid);

    SplitItemDialogState &state() { return m_state; }
    QList<QPushButton *> chargeButtons() const { return m_charges; }
    QPushButton *backButton() const { return m_back; }

private:
    void rowUI();
    void chooseType(int index);

    SplitItemDialogState m_state;
    const PlaceOrderProvider &m_provider;
    QString m_currency;
    QVBoxLayout *m_blocks = nullptr;
    QWidget *m_list = nullptr;
    QList<QPushButton *> m_charges;
    QPushButton *m_back = nullptr;
    QToolButton *m_backArrow = nullptr;
    bool m_choosing = false;
};
