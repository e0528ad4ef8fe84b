#pragma once

#include "catalog/FieldPojo.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

// The outlet's custom fields as one form, without its widgets: what each input holds, the option
// taps, the date pickers, filling from a customer's answers, emptying, and collecting the answers.
// The checkout customer dialog, the loyalty-points dialog and the membership card screen share it.
class CustomFieldForm : public QObject
{
    Q_OBJECT
public:
    // What the form asks of its screen. Each picker completes with none when it was dismissed.
    struct Pickers {
        // start, first, last
        std::function<QCoro::Task<std::optional<QDate>>(QDate, QDate, QDate)> date;
        std::function<QCoro::Task<std::optional<QTime>>(QDateTime)> time;
        std::function<void()> dropFocus;
    };

    static constexpr const char *DATE_FORMAT = "yyyy-MM-dd";
    static constexpr const char *DATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

    explicit CustomFieldForm(QObject *parent = nullptr);

    // The outlet's fields, each with the input the form edits, in the order of the local table.
    QList<FieldPojo> fields;
    Pickers pickers;
    // An empty or unreadable date field's picker starts the day before today, not now.
    bool emptyDateStartsYesterday = false;

    // Reads the definitions from the local table, each input at its default.
    void load();
    bool isEmpty() const { return fields.isEmpty(); }

    // Radio and check-box fields show only with options; other types have no control.
    static bool isShown(const FieldPojo &field);
    // A tap on an option row: a radio field takes it, a check-box field adds or drops it.
    void chooseOption(int i, const QString &option);
    // Custom date field `i`; tmPicker asks the time after the date.
    QCoro::Task<void> selectDate(int i, bool tmPicker);
    // The message under text field `i`, none when it may stand.
    std::optional<QString> textError(int i, const QString &text) const;

    // A customer's answers: every input back at its default first, so nothing of a customer
    // filled before stays, then each answer into the field of its id (check boxes tick only the
    // options it names, in option order).
    void fill(const QList<FieldPojo> &answers);
    // The same without a changed() of its own: the caller sends one for the whole customer.
    void fillQuietly(const QList<FieldPojo> &answers);
    // Every input emptied: texts, radio choices and check lists; the defaults are not restored.
    void clear();

    // Writes each field's answer as its value; the names of the required choices left empty.
    QStringList completeFields();
    // The fields whose value is filled, in order.
    QList<FieldPojo> answered() const;
    // completeFields, and the "Please enter/choose value for " snackbar when a choice is missing.
    bool complete();

signals:
    void changed();

private:
    void dropFocus();
};
