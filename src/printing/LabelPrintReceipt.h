#pragma once

#include "core/Json.h"
#include "orders/SendOrderPojo.h"
#include "printing/BarcodePrintKOT.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

struct DishOrderPojo;
struct OrderDetailPojo;
struct Order;
class PrintTransport;

// What an order label reads of a line, whichever kind of line it came from.
struct LabelLine {
    QString quantity;
    QString name;
    QString cusineid;
    QString weight;
    QString unitShortName;
    QString status;
    QString prenm;
    QStringList variationNames;
    QStringList preferenceNames;
    QString dishComment;
    QString combo;
    QStringList comboMemberNames;

    static LabelLine fromOrder(const Order &line);
    static LabelLine fromDetail(const OrderDetailPojo &line);
    static LabelLine fromCart(const DishOrderPojo &line);
    static LabelLine fromMap(const Json &line);
};

// The labels of one order: one per whole unit of every line, half a second apart, on the label
// printer (ESC/POS rows) or on the barcode printer (label commands, one label after the other).
class LabelPrintReceipt : public QObject
{
    Q_OBJECT
public:
    explicit LabelPrintReceipt(QObject *context = nullptr, QObject *parent = nullptr);

    void getInfo();
    // Completes once every label has been handed to its printer.
    QCoro::Task<void> createLabelReceipt(SendOrderPojo order, QList<LabelLine> lines, bool showProgress = true);

    // One label's rows into `out` (none: the barcode printer's route) and its label data map.
    Json printKitchenReceipt(PrintTransport *out, int linePos, std::optional<QString> labelQty);

    void printRow(PrintTransport *out, const QString &left, const QString &right);
    void printOneRow(PrintTransport *out, const QString &text, bool isBig = false);
    void printLeftRow(PrintTransport *out, const QString &text);
    void printLeftRow_var(PrintTransport *out, const QString &text);
    void printCatch(PrintTransport *out);

signals:
    void labelFinished();

private:
    QCoro::Task<void> runLabel(int startMs, int linePos);
    QCoro::Task<void> processPrint(int linePos, int count);
    // Logs a row, then writes it to `out` when there is one; a write that fails prints a filler.
    void writeRow(PrintTransport *out, const QString &logged, const std::function<void(PrintTransport &)> &write);

    QPointer<QObject> m_context;
    SendOrderPojo m_order;
    QList<LabelLine> m_lines;
    bool m_labelOn = false;
    bool m_barcodeOn = false;
    bool m_allowDt = false;
    QString m_outletName;
    QString m_userName;
    BarcodePrintKOT m_tspl;
    int m_total = 0;
    int m_started = 0;
    int m_finished = 0;
    // Labels to the barcode printer wait until every label counted before them has finished.
    QSet<int> m_doneCounts;
    int m_doneThrough = 0;
};
