#pragma once

#include "core/Json.h"
#include "printing/TsplWriter.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <optional>

// The order label of one unit on the barcode printer: 60 by 40 mm, written as label commands.
class BarcodePrintKOT : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Finds the stored barcode printer again (see TsplWriter::open).
    QCoro::Task<void> init();
    const std::optional<InstalledPrinter> &printer() const { return m_writer.printer(); }

    // Takes one label's values from the label data map and sends the label; says
    // "select_installed_printer" and sends nothing when no printer was found.
    QCoro::Task<void> setData(Json data);
    QCoro::Task<void> print50x25();
    QCoro::Task<bool> text(QString font, int vertical, QString text, int x, int y);
    QCoro::Task<bool> sendCommand(QString command);
    // "dd-MM HH:mm"; empty for a time that did not parse.
    static QString dateTimeFormat(const QDateTime &time);

    // The test of the setup screen: says so when no printer was found, and sends nothing.
    void demoData();

private:
    TsplWriter m_writer;
    QString m_token;
    QString m_time;
    QString m_itemName;
    QString m_preference;
    QString m_orderComment;
    QString m_orderType;
    QString m_paymentMode;
    QString m_count;
    int m_copies = 1;
};
