#pragma once

#include "catalog/PaymentMode.h"
#include "orders/SplitPojo.h"

#include <QList>
#include <QString>
#include <optional>

// The split payment dialog without its widgets: the rows, the remaining amount, the clamp of a
// typed amount and the charge check. Sums are counted in whole units of the outlet's decimal
// places, so 0.1 and 0.2 make 0.3 exactly.
class SplitDialogState
{
public:
    explicit SplitDialogState(QString total);

    // Reads add_custph and the payment types and makes the first two rows. False when the outlet
    // has no payment type: the dialog cannot offer a row.
    bool start();
    // For tests and callers that already hold the list.
    bool start(QList<PaymentMode> types, bool addCustPhone);

    const QString &total() const { return m_total; }
    const QList<PaymentMode> &paymentTypes() const { return m_types; }
    bool addCustPhone() const { return m_addCustPhone; }
    const QList<SplitPojo> &rows() const { return m_rows; }
    int lastEdited() const { return m_lastEdited; }
    int caretOffset() const { return m_caret; }

    void plus();
    // Removes the last row unless it is the only one.
    void minus();
    // Removes the row, also the only one.
    void remove(int row);
    void setType(int row, const PaymentMode &type);
    void setName(int row, const QString &text);
    void setPhone(int row, const QString &text);
    // Takes the typed amount at caret `caret`; an amount beyond what the other rows leave becomes
    // that remainder, with the caret at its end. True when the rows must be redrawn.
    bool setAmount(int row, const QString &text, int caret);

    // Money text of the total and of what is left; what is left is 0 when the rows exceed the
    // total or there are none.
    QString totalText() const;
    QString remainingText() const;

    struct ChargeResult {
        QString message; // a whole message to show, when the dialog stays
        std::optional<QList<SplitPojo>> rows; // the accepted rows, when it closes
    };
    ChargeResult charge() const;

    // The amount in whole units of `places` decimals, rounded as the money text rounds; none for
    // an empty text, "." or one that is no number.
    static std::optional<qint64> toUnits(const QString &text, int places);
    // The outlet's decimal places as amounts are counted in units (2 when unset or unreadable).
    static int moneyPlaces();

private:
    SplitPojo freshRow() const;
    qint64 unitsOf(const QString &text) const { return toUnits(text, m_places).value_or(0); }
    qint64 sumExcept(int row) const;
    // The shortest decimal form of a number of units ("50.0").
    QString plainText(qint64 units) const;
    QString moneyText(qint64 units) const;

    QString m_total;
    int m_places = 2;
    qint64 m_totalUnits = 0;
    QList<PaymentMode> m_types;
    bool m_addCustPhone = false;
    QList<SplitPojo> m_rows;
    int m_lastEdited = -1;
    int m_caret = -1;
};
