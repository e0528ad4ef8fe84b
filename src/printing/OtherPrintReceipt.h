#pragma once

#include "core/Json.h"
#include "core/PrintFormat.h"
#include "orders/SendOrderPojo.h"
#include "printing/PrintTransport.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class PlaceOrderProvider;

// The cash-printer job: bills, report slips and the cash-drawer pulse. A screen makes one with
// its context and a print-job id (PrintFormat::p_placeorder and its siblings, or "" for the
// drawer alone); every createOtherReceiptData is one print on the back-end of the cash
// printer's record, laid out by the job id. One object prints any number of times, one after
// the other.
class OtherPrintReceipt : public QObject
{
    Q_OBJECT
public:
    using Align = EscPosGenerator::Align;

    // The print switches and outlet texts, read when the job is made.
    struct Info {
        bool allowDt = false;
        QString brandname;
        QString restaurantName;
        QString restaurantAddress;
        QString restaurantPhone;
        QString gstno;
        QString type;
        QString username;
        bool printLogo = true;
        bool printLocation = true;
        bool printToken = true;
        bool printInvoiceNo = true;
        bool printOrderType = true;
        bool printPaymentType = true;
        bool printOrderBy = true;
        bool printHsnNo = true;
        bool printTransId = true;
        bool printSubtotal = true;
        bool printQtyTotitem = true;
        bool printOrderNote = true;
        bool printBrandName = true;
        bool printFooterImg = true;
        bool groupItemPrint = false;
        QString showPricewt;
        QString customServiceCharge;
        QString receiptFooter;
        QString footerPhone;
        bool printOutletAddress = true;
        bool printOutletPhone = true;
        bool printOutletTaxno = true;
        bool printBillBottomSpace = false;
        bool imageMode = false;
    };

    // What one print is asked to do. `data` is the map of a report slip; `orderJson` the order
    // of a bill; `openDrawer` sends the drawer pulse alone, whatever else is given.
    struct PrintRequest {
        std::optional<Json> data {};
        bool dupRec = false;
        bool openDrawer = false;
        std::optional<SendOrderPojo> orderJson {};
        bool showProgress = true;
        // Off for the bill of an order that takes no cash at the counter: the drawer stays shut.
        // A bill pulses only for an original that took cash (SendOrderPojo::tookCash).
        bool drawerPulse = true;
    };

    // Renders image-mode rows at a paper size over a screen; the picture file, or none.
    using ImageRenderer = std::function<QCoro::Task<std::optional<QString>>(
        QObject *context, QString paperSize, QList<PrintFormat::Row>)>;

    // `provider` is the order screen's shared state; it must outlive the job.
    OtherPrintReceipt(QObject *context, const PlaceOrderProvider &provider, QString jobId, QObject *parent = nullptr);
    ~OtherPrintReceipt() override;

    // The switch `cashprinter` off: only the message "disable_cash_printer". No cash printer
    // set up: nothing. Otherwise the print, under the busy spinner unless `showProgress` is off;
    // a bill that did not reach the printer says so ("bill_not_printed"). True once the printer
    // took the print.
    QCoro::Task<bool> createOtherReceiptData(PrintRequest request);
    QCoro::Task<bool> createOtherReceiptData();
    // A job made for one print and gone after it, for screens that print once per action.
    static QCoro::Task<void> printOnce(
        QObject *context, const PlaceOrderProvider &provider, QString jobId, PrintRequest request);

    // The render dialog of image mode, installed by the application; without one an image-mode
    // print ends without its picture.
    static void setImageRenderer(ImageRenderer render);
    // The installed render dialog over a screen, as the transport calls it; the kitchen tickets
    // share it. Without one installed it gives no picture.
    static PrintTransport::ImageRenderer rendererFor(QObject *context);

    const QString &jobId() const { return m_jobId; }
    const Info &info() const { return m_info; }
    // The last order printed; an empty record until then.
    const SendOrderPojo &orderJson() const { return m_orderJson; }
    PrintTransport &transport() { return m_transport; }

    // Row writers of the bill and the slips, into the sink of the running print. A row that
    // cannot be written prints the fallback row instead.
    void printOneRow(const QString &text, Align a = Align::Center, bool isBig = false);
    // The default footer: on one row when the line holds it, else a row for each of its parts,
    // so that the phone number is never cut.
    void printFooterText();
    void printRow(const QString &label, const QString &value, bool isBig = false, int leftW = 6, int rightW = 6);
    void printLeftRow(const QString &text);
    void printDivider();
    void printItemRow(const QString &name, const QString &qty, const QString &rate, const QString &amount);
    // Centred at normal size and never padded: the printer wraps a long text itself.
    void printOneLine(const QString &text);
    // Pin 2 on a network printer; pin 5, then pin 2 into the buffer of the others.
    void openDrawer();
    void printCatch();

private:
    // A QR picture's side in image mode: it fits the narrow paper's picture too.
    static constexpr int qrRowPixels = 180;
    using SlipRoutine = QCoro::Task<void> (OtherPrintReceipt::*)();

    void getInfo();
    QCoro::Task<void> readToPrint(std::optional<SendOrderPojo> order, bool drawer);
    // The common end: the rendered picture in image mode, feed and cut, the drawer pulse.
    QCoro::Task<void> finishReceipt(bool withPulse);
    void feedGap();
    // The picture of a file: a picture row in image mode, else the decoded picture as a bit
    // image (made `printSize` first when that is given).
    void printPicture(const QString &file, QSize rowSize, QSize printSize = QSize());

    QCoro::Task<void> printReceipt();
    static QList<Order> groupedLines(const QList<Order> &lines);

    static SlipRoutine slipFor(const QString &jobId);
    QCoro::Task<void> printData();
    QCoro::Task<void> printBalSummary();
    QCoro::Task<void> printWallet();
    QCoro::Task<void> printStock();
    QCoro::Task<void> printCatItem();
    QCoro::Task<void> printSales();
    QCoro::Task<void> printSalesSummary();
    QCoro::Task<void> printQRReceipt();
    // Frame of the slips: brand, gap and outlet name; staff and time with their rule; footer.
    void slipHeader();
    void slipOutletBlock(bool asLines);
    void slipStaffAndTime();
    void slipFooter();

    // Amounts of receipt values: an empty or unreadable text counts as 0.
    static double amountOf(const QString &text);
    static bool isZero(const QString &text) { return amountOf(text) == 0; }
    // A quotient that a zero, unreadable or infinite divisor makes 0.
    static double divided(double value, double divisor);
    static QString money(const QString &amount) { return PrintFormat::setFormat(amount); }
    static QString money(double amount);
    static QString textOf(const OptText &text) { return text.value_or(QString()); }
    // A member of a map as text; "" when the map lacks it or holds null.
    static QString memberOf(const Json &map, const char *key) { return JsonText::get(map, key, QString(), true); }

    QPointer<QObject> m_context;
    QPointer<const PlaceOrderProvider> m_provider;
    QString m_jobId;
    Info m_info;
    bool m_dupRec = false;
    bool m_pulse = true;
    SendOrderPojo m_orderJson;
    Json m_data = Json::object();
    PrintTransport m_transport;
    // Spinners this object has shown and not yet hidden; a job gone mid-print hides its own.
    int m_shownProgress = 0;
};
