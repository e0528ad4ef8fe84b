#pragma once

#include "checkout/UpdatePaymentModeState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class FitScrollArea;
class QLabel;
class QVBoxLayout;
class VelkoButton;
class VelkoRadio;
class VelkoTextField;

// The new totals of a server order whose returned lines are picked: one offer, or a bill discount
// by percent or amount, the order's charges and rounding; continue opens the update's confirmation
// and closes with its "updated". A refund below nothing, or an amount that does not read, is
// refused before anything is sent.
class UpdatePaymentMode : public QWidget
{
    Q_OBJECT
public:
    UpdatePaymentMode(UpdateHandOver handOver, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QString>> open(QWidget *context, const UpdateHandOver &handOver);

    UpdatePaymentModeState &state() { return m_state; }
    QLabel *grandTotalLabel() const { return m_grand; }
    // The value of the row labelled by the translated key (capitals); none when not shown.
    QLabel *rowValue(const QString &label) const;
    const QList<QWidget *> &offerChips() const { return m_offerChips; }
    const QList<QWidget *> &discountChips() const { return m_discountChips; }
    // None without the discount section.
    VelkoRadio *percentRadio() const { return m_per; }
    VelkoRadio *amountRadio() const { return m_amount; }
    VelkoTextField *percentField() const { return m_perField; }
    VelkoTextField *amountField() const { return m_amountField; }
    VelkoButton *continueButton() const { return m_continue; }

private:
    void refresh();
    QCoro::Task<void> continueClick();

    UpdatePaymentModeState m_state;
    FitScrollArea *m_scroll = nullptr;
    QLabel *m_grand = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QPair<QString, QLabel *>> m_values;
    QList<QWidget *> m_offerChips;
    QList<QWidget *> m_discountChips;
    QWidget *m_chipRow = nullptr;
    VelkoRadio *m_per = nullptr;
    VelkoRadio *m_amount = nullptr;
    VelkoTextField *m_perField = nullptr;
    VelkoTextField *m_amountField = nullptr;
    VelkoButton *m_continue = nullptr;
    bool m_syncing = false;
    bool m_opening = false;
};
