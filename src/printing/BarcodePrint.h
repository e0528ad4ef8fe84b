#pragma once

#include "core/Json.h"
#include "printing/TsplWriter.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

// Item labels of catalogue dishes on the barcode printer: stock 100 mm wide with two 50 mm labels
// across, so every text and barcode is drawn once per column.
class BarcodePrint : public QObject
{
    Q_OBJECT
public:
    static inline const QString size50x25 = QStringLiteral("50 X 25");
    static inline const QString size50x38 = QStringLiteral("50 x 38");

    using QObject::QObject;

    // Finds the stored barcode printer again (see TsplWriter::open).
    QCoro::Task<void> init();
    bool isOpen() const { return m_writer.isOpen(); }

    // Takes the label request ("brandName", "item", "price", "barcode", "extracomment",
    // "noCopy") and sends the label of that size; another size sends nothing.
    QCoro::Task<void> setData(Json request, QString size);
    QCoro::Task<void> print50x25();
    QCoro::Task<void> print50x38();
    QCoro::Task<bool> text(QString font, int horizontal, int vertical, QString text, int x, int y);
    QCoro::Task<bool> barcode(QString data, int x, int y);
    QCoro::Task<bool> sendCommand(QString command);
    // The sample label, with the copies of the last request.
    QCoro::Task<void> demoData(QString size);

private:
    QCoro::Task<void> printSize(QString size);
    QCoro::Task<void> sendAll(QStringList commands);
    static QString barcodeCommand(const QString &data, int x, int y);

    TsplWriter m_writer;
    QString m_brandName;
    QString m_item;
    QString m_price;
    QString m_barcode;
    QString m_extraComment;
    qint64 m_copies = 1;
};
