#pragma once

#include "CategoryFixtures.h"
#include "EscPosDecoder.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "RecordingUiHook.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/Order.h"
#include "orders/SendOrderPojo.h"
#include "printing/DBKP.h"
#include "printing/DBPrinter.h"
#include "printing/KitchenPrintReceipt.h"

#include <QTest>
#include <memory>

// A terminal set up for kitchen tickets: the outlet's texts, printers on loopback, orders and
// lines, a call driven on the fake clock, and the tickets and log entries it left.
class KotFixture
{
public:
    KotFixture()
        : env(std::make_unique<TestEnv>())
    {
        KeyConst::saveString(SettingKey::RestaurantName, QStringLiteral("Bistro Tavi"));
        KeyConst::saveString(SettingKey::UserName, QStringLiteral("Asha"));
    }

    FakePrinter &addPrinter(FakePrinter::Mode mode = FakePrinter::Mode::Normal)
    {
        printers.push_back(std::make_unique<FakePrinter>(mode));
        printers.back()->start();
        return *printers.back();
    }
    static void set(QLatin1StringView key, bool on) { KeyConst::saveVal(key, on); }
    // The kitchen printer on, category printers off.
    void useKitchenPrinter(const QString &record)
    {
        KeyConst::saveString(SettingKey::KitchenPrinterInfo, record);
        set(SettingKey::KitchenPrinterOn, true);
        set(SettingKey::CategoryKitchenPrintersOn, false);
    }
    void useCategoryPrinters()
    {
        set(SettingKey::KitchenPrinterOn, false);
        set(SettingKey::CategoryKitchenPrintersOn, true);
    }
    static QString addCategoryPrinter(
        const QString &categoryIds, const QString &record, const QString &title, bool imageMode = false)
    {
        KitchenPrinterPojo p;
        p.categoryIds = categoryIds;
        p.printerName = QStringLiteral("1");
        p.printerTitle = title;
        p.printerDetail = record;
        p.paperWidth = QStringLiteral("80mm");
        p.imageMode = imageMode;
        return QString::number(DBPrinter::addPrinter(p));
    }

    static Order line(
        const QString &qty, const QString &name, const QString &category, const QString &status = QStringLiteral("0"))
    {
        Order o;
        o.quantity = qty;
        o.dishnm = name;
        o.cusineid = category;
        o.status = status;
        return o;
    }
    static SendOrderPojo order(const QList<Order> &lines)
    {
        SendOrderPojo o;
        o.orderNo = QStringLiteral("T-1001");
        o.orderTime = QStringLiteral("2026-12-16 09:30:05");
        o.token = QStringLiteral("12");
        o.orderType = QStringLiteral("take_away");
        o.order = lines;
        return o;
    }
    static QString categoriesOf(const QList<Order> &lines)
    {
        QStringList ids;
        for (const Order &l : lines)
            ids << l.cusineid.value_or(QString());
        return ids.join(u',');
    }

    // Starts the call; it runs as the test advances the clock.
    void start(KitchenPrintReceipt &job, KitchenPrintReceipt::KotOrder order, const QString &catIds,
        KitchenPrintReceipt::KotRequest request = {})
    {
        done = false;
        m_call = [](KitchenPrintReceipt *j, KitchenPrintReceipt::KotOrder o, QString ids,
                     KitchenPrintReceipt::KotRequest r, bool *flag) -> QCoro::Task<void> {
            co_await j->createKitchenReceipt(std::move(o), std::move(ids), std::move(r));
            *flag = true;
        }(&job, std::move(order), catIds, std::move(request), &done);
    }
    // Advances the clock in steps, letting sockets work between them, until the call has ended
    // or `limitMs` has passed.
    bool drive(qint64 limitMs = 60000, int stepMs = 100)
    {
        for (qint64 t = 0; !done && t <= limitMs; t += stepMs) {
            if (QTest::qWaitFor([this] { return done; }, 10))
                break;
            if (!done)
                env->clock->advance(stepMs);
        }
        return done;
    }
    bool print(KitchenPrintReceipt &job, KitchenPrintReceipt::KotOrder order, const QString &catIds,
        KitchenPrintReceipt::KotRequest request = {})
    {
        start(job, std::move(order), catIds, std::move(request));
        return drive();
    }
    // The printed lines of a job, trimmed (or with blanks made one), without empty lines.
    static QStringList linesOf(const QByteArray &bytes, bool simplified = false)
    {
        QStringList lines;
        for (const QString &l : EscPosDecoder::decode(bytes).lines()) {
            const QString text = simplified ? l.simplified() : l.trimmed();
            if (!text.isEmpty())
                lines << text;
        }
        return lines;
    }
    // The lines of each job a printer took, blanks made one.
    static QList<QStringList> tickets(const FakePrinter &printer)
    {
        QList<QStringList> out;
        for (const QByteArray &bytes : printer.jobs())
            out << linesOf(bytes, true);
        return out;
    }
    static QList<Json> logRecords()
    {
        QList<Json> out;
        for (const KOPojo &e : DBKP::getList())
            out << JsonText::parse(e.printData).value_or(Json());
        return out;
    }

    std::unique_ptr<TestEnv> env;
    std::vector<std::unique_ptr<FakePrinter>> printers;
    RecordingUiHook ui;
    bool done = false;

private:
    std::optional<QCoro::Task<void>> m_call;
};
