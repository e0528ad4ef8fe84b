#pragma once

#include "core/Json.h"
#include "dayclose/CashAmount.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <optional>

// A bank deposit against the cash of a range of days: the service's day rows, the cash they
// leave, the deposit within 200 of it either way, and the deposit sent with its rows.
class AdvBankTransferState : public QObject
{
    Q_OBJECT
public:
    // In the order of ReplyPages' own pages, then the day table.
    enum class Body { Busy, NoNetwork, Failed, Table };
    // How far the deposit may lie from the cash available, either way.
    static constexpr int MOST_DIFFERENCE = 200;

    explicit AdvBankTransferState(QObject *parent = nullptr);

    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }
    void setStartDate(QDate d) { m_start = d; }
    void setEndDate(QDate d) { m_end = d; }

    // get_date_wise_data_for_bank_deposit for the dates as chosen; changed() once it is in.
    QCoro::Task<void> getData();
    void search();
    Body body() const { return m_body; }
    const Json &rows() const { return m_rows; }
    // The sum of the days' cash (sale less expense), exact.
    const ExactAmount &cashAvailable() const { return m_available; }
    // A day's "cash_sale" or "cash_expense", or its cash; none for a value that is no number.
    static std::optional<ExactAmount> dayValue(const Json &row, const char *key);
    static std::optional<ExactAmount> dayCash(const Json &row);

    // The key of the message that refuses the deposit text ("empty_value", "invalid_amount"),
    // or none; a text that passes sets the difference.
    std::optional<QString> depositRefusal(const QString &text);
    const ExactAmount &difference() const { return m_difference; }
    // The add_advance_bank_deposit body: the day rows as sent, the amount as typed, the difference
    // as a number and the note.
    Json body(const QString &amount, const QString &note) const;
    // add_advance_bank_deposit of that body; the reply as it came.
    QCoro::Task<Json> send(QString amount, QString note);

signals:
    void changed();

private:
    QDate m_start;
    QDate m_end;
    Body m_body = Body::Busy;
    Json m_rows = Json::array();
    ExactAmount m_available;
    ExactAmount m_difference;
};
