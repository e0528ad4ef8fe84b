#pragma once

#include "core/Json.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <optional>

class QColor;
class QImage;

// The layout of every printed text, for one job: the characters per line of its paper, label/value
// rows, item rows in columns, centred and wrapped lines, and the picture rows of image mode. Widths
// count UTF-16 code units. The number texts (money, tax split, weights) are static: screens use them
// without a job.
class PrintFormat
{
public:
    // Font-size codes of the Bluetooth printer's styled text.
    enum class Size { medium, bold, boldMedium, boldLarge, extraLarge };

    // One row of an image-mode receipt, as plain values; the render dialog turns it into widgets.
    struct Row {
        enum class Kind {
            Text, // texts[0], aligned by `align`
            Pair, // texts[0] label at the start, texts[1] value at the end (may be empty)
            Item, // one cell per text, widths by `shares`: name start, quantity centred, the rest at the end
            Space, // an empty gap of `gap` pixels
            Divider, // texts[0] on one line, clipped at the picture's edge
            Picture // `file` shown at `pictureSize`, centred
        };
        Kind kind = Kind::Text;
        QStringList texts;
        int size = normalSize;
        int weight = normalWeight;
        Qt::Alignment align = Qt::AlignHCenter;
        bool equalSplit = false;
        QList<int> shares;
        int gap = 0;
        QString file;
        QSize pictureSize;
    };

    static constexpr int defaultWidth = 37;
    static constexpr int width58 = 30;
    static constexpr int width79 = 41;
    static constexpr int width80 = 48;
    static constexpr int normalSize = 22;
    static constexpr int bigSize = 35;
    static constexpr int normalWeight = 600;
    static constexpr int boldWeight = 900;

    // Print-job ids of the cash printer.
    static inline const QString p_placeorder = QStringLiteral("p_placeorder");
    static inline const QString p_deliverydetail = QStringLiteral("p_deliverydetail");
    static inline const QString p_localdetail = QStringLiteral("p_localdetail");
    static inline const QString p_offlineorderdetail = QStringLiteral("p_offlineorderdetail");
    static inline const QString p_orderdetail = QStringLiteral("p_orderdetail");
    static inline const QString p_devicesummary = QStringLiteral("p_devicesummary");
    static inline const QString p_balancesummary = QStringLiteral("p_balancesummary");
    static inline const QString p_wallet = QStringLiteral("p_wallet");
    static inline const QString p_stock = QStringLiteral("p_stock");
    static inline const QString p_catitem = QStringLiteral("p_catitem");
    static inline const QString p_sales = QStringLiteral("p_sales");
    static inline const QString p_sales_summary = QStringLiteral("p_sales_summary");
    static inline const QString p_qr_receipt = QStringLiteral("p_qr_receipt");

    // Files of the QR pictures in the application-support directory, replaced on each use.
    static inline const QString upiQrFile = QStringLiteral("upiqr.png");
    static inline const QString textQrFile = QStringLiteral("qrImg.png");
    static inline const QString taxQrFile = QStringLiteral("ksaImg.png");
    static constexpr int qrPixels = 250;

    // `context` is the job's screen (may be null); it is handed on to the formatter of the card slip.
    explicit PrintFormat(QObject *context = nullptr);

    QObject *context() const { return m_context; }
    // Characters per line: 37 until a paper size is set.
    int W() const { return m_w; }
    // "58mm" 30, "79mm" 41, "80mm" 48, anything else 37.
    void setPaperSize(const QString &paperSize);
    bool isNarrow() const { return m_w == width58; }

    // Exactly `width` units: the text cut, or filled with blanks by `align` ("left", "center", "right").
    static QString setLength(const QString &text, int width, const QString &align);
    static QString repeat(const QString &text, int count);

    // Item row: name, quantity, rate and amount in the paper's columns; cells too long go on
    // further lines of their own column.
    QString padLine1(const QString &name, const QString &qty, const QString &rate, const QString &amount) const;
    // Label with the value at the right end of the line, or on a line of its own when both do not fit.
    QString padLine2(const QString &label, const QString &value) const;
    // A row for double-size print.
    QString padLine3(const QString &label, const QString &value) const;
    // Each line centred; a line too long is wrapped between words first.
    QString padLine4(const QString &text) const;
    // Pieces of at most `width` units, broken after blanks where it can be.
    static QStringList splitTxt(const QString &text, int width);
    QStringList splitTxt1(const QString &text) const;
    // Every line filled to the full width, so a printer that centres prints it at the left.
    QString alignLeft(const QString &text) const;
    QString divider() const;

    // Picture rows of image mode.
    Row row(const QString &text, bool isBig = false, bool isBold = false, Qt::Alignment ta = Qt::AlignHCenter) const;
    Row row1(const QString &label, const QString &value, bool isBig, bool isBold, bool equalSplit) const;
    Row row2(const QString &name, const QString &qty, const QString &rate, const QString &amount) const;
    Row rowSpace() const;
    Row rowDivider() const;
    // A picture file (logo, footer picture, QR code) at a fixed size.
    Row rowPicture(const QString &file, QSize size) const;

    // The default footer of bills: the "powered by" text and the outlet's footer phone, by the
    // print settings.
    static QString defFooterTxt();
    // The UPI payment link of the outlet for a note and an amount; every value is encoded as a
    // query value. Shared by the bill and the payment dialogs.
    static QString qrTxt(const QString &note, const QString &amount);
    // QR pictures; each returns the path of its file, or "" when the picture could not be made or
    // written (a previous picture of that name is gone either way).
    static QString generateUPIQR(const QString &note, const QString &amount);
    static QString generateTextQRCode(const QString &text);
    static QString generateQRCode(const QString &time, const QString &vatAmount, const QString &invoiceAmount);
    // The text of a card-terminal slip from the terminal's reply; the card number keeps only its
    // last four digits.
    QString printTSYS(const Json &data) const;

    // Every digit but the last four as "*"; other characters stay.
    static QString maskCardNumber(const QString &number);
    // A 250 by 250 PNG of the text's QR code, black modules on transparent, at `path`.
    static bool writeQrPicture(const QString &text, const QString &path);
    // The text's QR code, `pixels` square with a quiet zone, black modules on `background`; a
    // null image when the text does not fit a QR code.
    static QImage qrImage(const QString &text, int pixels, const QColor &background);

    // Amount text with the outlet's decimal places; the text unchanged when it is empty, not a
    // number, or the decimal places lie outside 0 to 20.
    static QString setFormat(const QString &amount);
    // A computed amount the same way, from its shortest decimal text.
    static QString money(double amount);

    // Line price by tax flag: "1" price includes tax, "0" tax added on top, "" no tax.
    // Keys: cal_price, cal_price_without_tax, cal_tax (unrounded).
    static QMap<QString, double> priceCal(const QString &taxFlag, double taxPercent, double price);

    // Whole weights without decimals, others with three; the text unchanged when not a number.
    static QString setWeightFormat(const QString &weight);

    // Where setFormat reads the decimal places (the text of a whole number). Start-up points it
    // at the order screen's shared state; until then it gives "2". An empty function restores that.
    static void setDecimalSource(std::function<QString()> source);
    // The outlet's decimal places as that source gives them.
    static QString decimalPlaces();

    // Fixed-point text of the exact binary value, rounded to `places` digits with ties away
    // from zero; magnitudes of 1e21 and more keep their exponent form. nullopt when places lie
    // outside 0 to 20 or the value is not finite.
    static std::optional<QString> toFixed(double value, int places);

    // A number in decimal or exponent notation, optional sign, white space around allowed.
    static std::optional<double> parseNumber(const QString &text);

private:
    // The pieces of `text`, `width` units each, the last possibly shorter; at least one.
    static QStringList cut(const QString &text, int width);
    QString centred(const QString &text) const { return setLength(text, m_w, QStringLiteral("center")); }

    QPointer<QObject> m_context;
    int m_w = defaultWidth;
};

// The Bluetooth printer's code of a size (0 to 4) and its text form ("Size.medium").
namespace PrintSize {
int val(PrintFormat::Size size);
QString text(PrintFormat::Size size);
} // namespace PrintSize
