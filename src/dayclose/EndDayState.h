#pragma once

#include "core/Json.h"
#include "orders/BalancePojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <optional>

// The close of the cash day: the day's figures, the counted cash against the expected, the checks
// before the close and the close itself. The screen shows it and runs the dialogs it asks for.
class EndDayState : public QObject
{
    Q_OBJECT
public:
    // In the order of ReplyPages' own pages, then the figures.
    enum class Body { Busy, NoNetwork, Failed, Day };

    explicit EndDayState(QObject *parent = nullptr);

    // get_balance and the pending counts; changed() once they are in.
    QCoro::Task<void> getData();

    Body body() const { return m_body; }
    const BalancePojo &day() const { return m_day; }
    // Every restriction but "off" (a missing one too) keeps the expected cash from the cashier.
    bool blind() const { return m_blind; }
    int pendingSum() const { return qMax(m_pendingCounter, 0) + m_pendingTable; }
    // The counter orders could not be counted.
    bool pendingUnreadable() const { return m_pendingCounter < 0; }

    const QString &actual() const { return m_actual; }
    const QString &expected() const { return m_expected; }
    const QString &difference() const { return m_difference; }
    const QString &note() const { return m_note; }
    void setNote(const QString &note) { m_note = note; }
    // The difference rule: the difference follows the actual cash; at zero the note goes.
    void setActual(const QString &text);

    // A difference counts as zero when it reads as zero with the outlet's decimals, so a rounding
    // remainder of the subtraction neither asks for a note nor hides one that is then sent.
    static bool isZero(const QString &difference);
    enum class Tone { Normal, Zero, Negative };
    Tone tone() const;
    bool noteShown() const;

    // The till is counted note by note when the day came with a denomination list.
    bool countsNotes() const;
    // The stored rows, decoded afresh at each opening ([] when they do not read as a list).
    Json denominationRows() const;
    // What the count dialog closed with: its rows are kept, its total is the actual cash.
    void counted(const Json &result);

    enum class Step {
        EmptyBalance, // "empty_balance"
        InvalidAmount, // "invalid_amount": a lone point, or no amount at all
        EmptyNote, // "empty_note"
        Pending, // orders wait for upload: the count dialog
        ActiveTables, // ask before closing with tables in use
        Send
    };
    struct Check {
        Step step = Step::Send;
        int pending = 0; // orders not on the service
        int stuck = 0; // of them, those the upload will not send by itself
        bool unreadable = false; // the counter orders could not be counted: some may be unsent
    };
    // Steps 1 to 6 of the submit, the counts read afresh.
    Check submitCheck() const;
    // After "yes" to the active tables: some outlets must finish them first.
    static bool tablesMustFinish();
    // The difference that goes out: empty in a blind close, "0.0" when there is none.
    QString diffToSend() const;
    // The counted rows (those with a "total") as JSON text; none without a denomination list.
    std::optional<QString> denominationToSend() const;
    // balance_entry "closing"; true, with the open day's id cleared, when the service accepted it.
    QCoro::Task<bool> sendData(QString diffToSend);
    // The balance summary's arguments after an open close.
    QVariantMap summaryArgs() const;

signals:
    void changed();

private:
    Body m_body = Body::Busy;
    BalancePojo m_day;
    bool m_blind = false;
    QString m_actual;
    QString m_expected;
    QString m_difference;
    QString m_note;
    int m_pendingCounter = 0;
    int m_pendingTable = 0;
    QString m_balanceId;
};
