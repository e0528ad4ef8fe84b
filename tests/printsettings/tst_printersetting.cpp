// The settings screen driven through its widgets: which rows each business type shows, what a
// switch or a row stores, the sections and the language, and the table reset against the service.
#include "PlatformFakes.h"
#include "PrinterScreenFixture.h"
#include "catalog/CatalogSql.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MirethAppModel.h"
#include "core/SettingKeys.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"
#include "printing/DBPrinter.h"
#include "printing/KitchenPrinterPojo.h"
#include "lan/WaiterService.h"
#include "printsettings/CustomizePrintDialog.h"
#include "printsettings/IPAddressDialog.h"
#include "printsettings/PrinterSetting.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "FakeClock.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/dialogs/PriceDialog.h"
#include "ui/host/ThemeApplier.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>

namespace {

// The codes in the order the rows stand on the screen. The lists are compared whole, so a row
// added, removed or moved must be entered at its place here.
const QStringList kAllPrinterRows {"A-1", "A-2", "A-3", "A-4", "A-5", "A-5-a", "A-8", "A-10", "A-10-a", "A-11",
    "A-11-a", "A-14", "A-15", "A-22", "A-23"};

// Stores the table as inactive first and then flips it through updateStatus, so an occupied table
// takes the same path as a status change. Id 1 gives the name T1. A QVERIFY in here leaves only
// this helper; the failure is recorded, but the calling test goes on.
void addTable(const QString &id, bool occupied)
{
    TablePojo t;
    t.id = id;
    t.name = QStringLiteral("T") + id;
    t.status = u"inactive"_qs;
    QVERIFY(DBTable::addTable(t) >= 0);
    if (occupied)
        QVERIFY(DBTable::updateStatus(id, DBTable::STATUS_ACTIVE));
}

// Reduces the stored tables to "name:status" texts, for example "T1:inactive", so one list
// comparison covers number, order, names and status. A missing name or status becomes an empty
// text.
QStringList tableNames()
{
    QStringList out;
    for (const TablePojo &t : DBTable::getAllTables())
        out << t.name.value_or(QString()) + QStringLiteral(":") + t.status.value_or(QString());
    return out;
}

// A record as the service sends it, with the id as text. The status is "active" on purpose of
// contrast: resetTables() expects "Patio 1:inactive" afterwards, so the status from the service
// must not reach the stored table.
Json serverTable(int id, const char *name)
{
    return {{"id", std::to_string(id)}, {"name", name}, {"status", "active"}};
}

} // namespace

// Each test stores the settings it needs, calls open() to build the screen from them, works the
// widgets with tap(), and then checks both sides: the stored value through KeyConst and the shown
// one through value(), switchOn() or shownRows(). Widgets are found by object name, so the
// prefixes row_, switch_ and value_ plus the row code are a contract with the screen. Checks that
// depend on the event loop use the QTRY macros.
class TestPrinterSetting : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrinterWindow> win;

    // Stores the business type before the page is pushed, because the rows depend on it. Returns
    // null when the window does not show or the current page is no PrinterSetting, so callers
    // check the result first. The size matters for texts that differ between portrait and
    // landscape.
    PrinterSetting *open(const QString &type = QStringLiteral("3"), QSize size = QSize(1280, 800))
    {
        KeyConst::saveString(SettingKey::BusinessType, type);
        if (!win->show(size))
            return nullptr;
        // Nobody awaits the screen's result here.
        win->nav.pushNamed(QStringLiteral("PrinterSettings"));
        auto *s = qobject_cast<PrinterSetting *>(win->nav.currentPage());
        settle();
        return s;
    }

    // Waits until the named part exists and is visible, taps it and lets the events run. As this
    // is a helper, a failed wait returns from tap() and not from the test.
    static void tap(PrinterSetting *s, const QString &name)
    {
        QWidget *w = nullptr;
        // The part is looked up again on every poll, so one that is created late, or replaced
        // while waiting, is still found. The name goes into the failure message.
        QVERIFY2(QTest::qWaitFor([&] { return (w = s->part(name)) && w->isVisible(); }), qPrintable(name));
        tapShown(w);
        settle();
    }

    // Returns false both for an unchecked switch and for a code that has no switch.
    static bool switchOn(PrinterSetting *s, const QString &code)
    {
        auto *b = qobject_cast<QAbstractButton *>(s->part(QStringLiteral("switch_") + code));
        return b && b->isChecked();
    }

    static QString value(PrinterSetting *s, const QString &code)
    {
        auto *l = qobject_cast<QLabel *>(s->part(QStringLiteral("value_") + code));
        return l ? l->text() : u"<none>"_qs;
    }

    // Collects the codes of the rows in the order findChildren() meets them, which is what the
    // order in the expected lists rests on.
    static QStringList shownRows(PrinterSetting *s, const QString &prefix)
    {
        QStringList out;
        for (QWidget *w : s->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            // isVisibleTo() asks whether the row would show if the screen itself did, so rows of a
            // folded section drop out while rows scrolled out of view still count. Cutting four
            // characters turns "row_A-10" into "A-10".
            if (name.startsWith(QStringLiteral("row_") + prefix) && w->isVisibleTo(s))
                out << name.mid(4);
        }
        return out;
    }

    // Polls until the topmost dialog holds a part of type T, since a dialog opens some time after
    // the tap. Gives null when the wait runs out, so the caller must check before using it.
    template <typename T> static T *dialogPart()
    {
        T *part = nullptr;
        return QTest::qWaitFor([&] { return (part = topDialogPart<T>()) != nullptr; }) ? part : nullptr;
    }

private slots:
    // Runs before every test function and again before every row of its data table, so no window
    // or page is carried from one row to the next.
    void init()
    {
        // The captain server listens on a free port.
        win = std::make_unique<PrinterWindow>(QStringList {u"lan/port=0"_qs});
        // Tests that switch the language would otherwise leave it to the next one. A _data
        // function runs before init(), so the tr_ texts in its table come from whatever language
        // is loaded at that moment; this is why such tests also load English again at their end.
        AppLocalizations::load(QStringLiteral("en"));
    }
    // Qt Test calls this after a failed test too, so it has to cope with dialogs left open and
    // with an operating system set by captainServer().
    void cleanup()
    {
        // Dialogs go first, while the window they belong to still exists, and their closing is let
        // through before the window is destroyed.
        dismissAllDialogs();
        settle();
        win.reset();
        Platform::setOperatingSystem(Platform::OperatingSystem::Linux);
    }

    // The business type decides the printer rows. Of the 15 codes, "2" lacks A-2, A-3, A-8, A-10
    // and A-10-a and keeps 10; "1" gets A-2 and A-3 back and has 12; "3" has them all.
    void rowsByBusinessType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("dinein");
        QTest::newRow("counter") << "2"
                                 << QStringList {"A-1", "A-4", "A-5", "A-5-a", "A-11", "A-11-a", "A-14", "A-15",
                                        "A-22", "A-23"}
                                 << false;
        QTest::newRow("self order") << "1"
                                    << QStringList {"A-1", "A-2", "A-3", "A-4", "A-5", "A-5-a", "A-11", "A-11-a",
                                           "A-14", "A-15", "A-22", "A-23"}
                                    << false;
        QTest::newRow("table service") << "3" << kAllPrinterRows << true;
    }
    void rowsByBusinessType()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, rows);
        QFETCH(bool, dinein);
        PrinterSetting *s = open(type);
        QVERIFY(s);
        QStringList shown = shownRows(s, u"A-"_qs);
        QCOMPARE(shown, rows);
        // The heading of section 2 and its C rows come and go together, and just type "3" has
        // them. The G rows below are expected for all three types.
        QCOMPARE(s->part(u"heading_2"_qs) != nullptr, dinein);
        QCOMPARE(shownRows(s, u"C-"_qs).isEmpty(), !dinein);
        QVERIFY(s->part(u"heading_1"_qs));
        QCOMPARE(shownRows(s, u"G-"_qs), (QStringList {"G-1", "G-2"}));
    }

    // The two kitchen switches exclude each other: turning A-3 on stores false for A-2 and redraws
    // it. The way back is not symmetric, as turning A-3 off leaves A-2 off too.
    void categoryPrintersTurnTheKitchenPrinterOff()
    {
        // Stored explicitly so that the first tap on A-2 is known to turn it on, whatever the
        // default is.
        KeyConst::saveVal(SettingKey::KitchenPrinterOn, false);
        PrinterSetting *s = open();
        QVERIFY(s);
        QVERIFY(!switchOn(s, u"A-2"_qs));
        tap(s, u"switch_A-2"_qs);
        QVERIFY(switchOn(s, u"A-2"_qs));
        // A value written as a bool reads back as the text "true" or "false", which also tells a
        // stored false from a setting that was never stored.
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenPrinterOn), u"true"_qs);
        tap(s, u"switch_A-3"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenPrinterOn), u"false"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::CategoryKitchenPrintersOn), u"true"_qs);
        QVERIFY(!switchOn(s, u"A-2"_qs));
        QVERIFY(switchOn(s, u"A-3"_qs));
        tap(s, u"switch_A-3"_qs);
        QVERIFY(!switchOn(s, u"A-2"_qs));
        QVERIFY(!switchOn(s, u"A-3"_qs));
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenPrinterOn), u"false"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::CategoryKitchenPrintersOn), u"false"_qs);
    }

    // The empty answer stands for closing the dialog without a button, which must count as a no.
    void resetPrinters_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("closed") << "" << false;
    }
    // All four printer settings and one printer record are filled first, so the test can show what
    // the reset takes and what it leaves: the cash and kitchen settings and the records go, the
    // label and barcode settings stay.
    void resetPrinters()
    {
        QFETCH(QString, answer);
        QFETCH(bool, emptied);
        KeyConst::saveString(SettingKey::CashPrinterInfo, u"{\"cash\":1}"_qs);
        KeyConst::saveString(SettingKey::KitchenPrinterInfo, u"{\"kitchen\":1}"_qs);
        KeyConst::saveString(SettingKey::LabelPrinterInfo, u"{\"label\":1}"_qs);
        KeyConst::saveString(SettingKey::BarcodePrinterInfo, u"{\"barcode\":1}"_qs);
        KitchenPrinterPojo p;
        p.categoryIds = u"1"_qs;
        p.printerTitle = u"Bar"_qs;
        QVERIFY(DBPrinter::addPrinter(p) > 0);
        PrinterSetting *s = open();
        QVERIFY(s);
        tap(s, u"row_A-15"_qs);
        auto *alert = dialogPart<ConfirmationAlert>();
        QVERIFY(alert);
        if (answer == u"yes")
            tapThroughWindow(alert->yesButton());
        else if (answer == u"no")
            tapThroughWindow(alert->noButton());
        else
            topDialog()->dismiss();
        // The answer is handled while the dialog closes, so the stored values are read after it is
        // gone and the events have run.
        QTRY_VERIFY(!topDialog());
        settle();
        // Comparing emptiness with the expected flag serves both outcomes: after a yes the value
        // must be empty, after a no or a close it must still be there.
        QCOMPARE(KeyConst::retriveString(SettingKey::CashPrinterInfo).isEmpty(), emptied);
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenPrinterInfo).isEmpty(), emptied);
        QCOMPARE(DBPrinter::getPrinters().isEmpty(), emptied);
        QCOMPARE(KeyConst::retriveString(SettingKey::LabelPrinterInfo), u"{\"label\":1}"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::BarcodePrinterInfo), u"{\"barcode\":1}"_qs);
    }

    // The amount is kept as the typed text: 250.5 entered in the dialog is stored and shown as
    // "250.5". Before anything is stored the row shows "0".
    void minimumAmountThroughThePriceDialog()
    {
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        QCOMPARE(value(s, u"A-5-a"_qs), u"0"_qs);
        tap(s, u"row_A-5-a"_qs);
        auto *dialog = dialogPart<PriceDialog>();
        QVERIFY(dialog);
        retype(dialog->field(), u"250.5"_qs);
        tapThroughWindow(dialog->submitButton());
        QTRY_COMPARE(KeyConst::retriveString(SettingKey::PrintMinAmount), u"250.5"_qs);
        QTRY_COMPARE(value(s, u"A-5-a"_qs), u"250.5"_qs);
    }

    void languageChooser()
    {
        // Hindi is a language the model accepts but the list below does not offer. Starting from
        // it, an unchanged locale "hi" cannot be confused with the result of either offered
        // choice.
        win->scope.mirethAppModel().changeLanguage(tr_("lang_hindi"));
        PrinterSetting *s = open();
        QVERIFY(s);
        tap(s, u"language"_qs);
        auto *dialog = dialogPart<DurationDialog>();
        QVERIFY(dialog);
        QStringList offered;
        for (int i = 0; i < dialog->list()->count(); ++i)
            offered << dialog->list()->item(i)->text();
        // The order matters as well as the contents, since choose(1) further down relies on Arabic
        // being the second entry.
        QCOMPARE(offered, (QStringList {tr_("lang_english"), tr_("lang_arabic")}));
        // Submitted before a tap: nothing changes.
        dialog->submit();
        QTRY_VERIFY(!topDialog());
        QCOMPARE(win->scope.mirethAppModel().locale(), u"hi"_qs);

        tap(s, u"language"_qs);
        // The first dialog is closed by now, so the pointer must be fetched again rather than
        // reused.
        dialog = dialogPart<DurationDialog>();
        QVERIFY(dialog);
        dialog->choose(1);
        dialog->submit();
        QTRY_COMPARE(win->scope.mirethAppModel().locale(), u"ar"_qs);
        // The row is asked for by name after the change and not kept from before, because a
        // language change may replace the widgets.
        QTRY_VERIFY(s->part(u"row_A-1"_qs));
        // The switch rows keep their leading margin on the right now.
        QTRY_COMPARE(s->part(u"row_A-1"_qs)->layout()->contentsMargins().right(), 10);
        QCOMPARE(s->part(u"row_A-1"_qs)->layout()->contentsMargins().left(), 0);

        // The current language again: nothing changes.
        tap(s, u"language"_qs);
        dialog = dialogPart<DurationDialog>();
        QVERIFY(dialog);
        dialog->choose(1);
        dialog->submit();
        QTRY_VERIFY(!topDialog());
        QCOMPARE(win->scope.mirethAppModel().locale(), u"ar"_qs);
        // The strings are loaded for the whole process and outlive this window, so they are put
        // back for the data tables that are built next.
        AppLocalizations::load(QStringLiteral("en"));
    }

    // Folding section 0 hides its A rows but neither its heading nor the C rows of another
    // section.
    void collapsingASectionKeepsItsHeading()
    {
        PrinterSetting *s = open();
        QVERIFY(s);
        tap(s, u"arrow_0"_qs);
        QVERIFY(!s->isExpanded(0));
        QVERIFY(shownRows(s, u"A-"_qs).isEmpty());
        QVERIFY(s->part(u"heading_0"_qs));
        QVERIFY(!shownRows(s, u"C-"_qs).isEmpty());
        // Leaving the page and opening it again shows that folding lasts no longer than the page:
        // all four sections, 0 to 3, start expanded and the full row list is back.
        win->nav.pop();
        settle();
        s = open();
        QVERIFY(s);
        for (int i = 0; i < 4; ++i)
            QVERIFY(s->isExpanded(i));
        QCOMPARE(shownRows(s, u"A-"_qs), kAllPrinterRows);
    }

    // The C-1 value label exists but is empty until a number is stored. Tapping tblcol_2 stores
    // "2", and the row then shows the same text.
    void tableColumns()
    {
        PrinterSetting *s = open();
        QVERIFY(s);
        QCOMPARE(value(s, u"C-1"_qs), QString());
        tap(s, u"row_C-1"_qs);
        QPushButton *two = nullptr;
        // The lambda also sets the pointer used below. It asks for visibility as well as
        // existence, because the tap goes through the window and needs the button on screen.
        QVERIFY(QTest::qWaitFor([&] {
            return topDialog() && (two = topDialog()->findChild<QPushButton *>(u"tblcol_2"_qs)) && two->isVisible();
        }));
        tapThroughWindow(two);
        QTRY_COMPARE(KeyConst::retriveString(SettingKey::TblRow), u"2"_qs);
        QTRY_COMPARE(value(s, u"C-1"_qs), u"2"_qs);
    }

    // The sitting setting cannot be turned off while an order is running. The same switch is
    // tapped twice, with the running order and without it, so the order is the one thing that
    // differs.
    void otherSittingsStayOnWhileOneRuns()
    {
        KeyConst::saveVal(SettingKey::Sitting, true);
        // An offline order that is still running and has not been sent, written straight into the
        // table so that no order screen is needed.
        const QVariantMap running {{u"table_id"_qs, u"0"_qs}, {u"send_status"_qs, DBOrder::SEND_NO},
            {u"order_status"_qs, DBOfflineOrder::STATUS_RUNNING}};
        const qint64 id = CatalogSql::insert(DBOfflineOrder::TABLE, running);
        QVERIFY(id > 0);
        PrinterSetting *s = open();
        QVERIFY(s);
        tap(s, u"switch_C-5"_qs);
        QTRY_VERIFY(topDialog());
        QVERIFY(topDialog()->findChild<QLabel *>() != nullptr);
        // The dialog may hold several labels, such as a title, so any one of them carrying the
        // message is enough.
        bool alertShown = false;
        for (QLabel *l : topDialog()->findChildren<QLabel *>())
            alertShown |= l->text() == tr_("other_sitting_active_alert_msg");
        QVERIFY(alertShown);
        QCOMPARE(KeyConst::retriveString(SettingKey::Sitting), u"true"_qs);
        // The refusal must leave both sides on: the stored value, checked above, and the switch
        // itself, which was tapped and has to show on again.
        QTRY_VERIFY(switchOn(s, u"C-5"_qs));
        dismissAllDialogs();
        QTRY_VERIFY(!topDialog());

        // Removes every offline order, the running one included, so the next tap meets no
        // obstacle. The check accepts 0 and more and rejects a negative result.
        QVERIFY(CatalogSql::execute(u"DELETE FROM "_qs + QLatin1String(DBOfflineOrder::TABLE), {}) >= 0);
        tap(s, u"switch_C-5"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::Sitting), u"false"_qs);
        QTRY_VERIFY(!switchOn(s, u"C-5"_qs));
    }

    // The reply column picks the set-up in resetTables(): "101" cuts the connection, "102" answers
    // with HTTP status 500, and the rest choose the body. Only a non-empty list in which all
    // records are sound replaces the tables; in the other cases T1 and T2 remain.
    void resetTables_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QStringList>("messages");
        const QStringList old {"T1:inactive", "T2:inactive"};
        QTest::newRow("no network") << "101" << old << QStringList {tr_("api_no_net_msg")};
        QTest::newRow("failed") << "102" << old << QStringList {};
        QTest::newRow("empty list") << "[]" << old << QStringList {};
        QTest::newRow("a list") << "list" << QStringList {"Patio 1:inactive", "Patio 2:inactive"}
                                << QStringList {tr_("reset_table_success")};
        // The first record is sound and the second has a number where the name belongs. The old
        // tables must survive whole, so the records have to be read completely before anything is
        // replaced.
        QTest::newRow("a broken record") << "broken" << old << QStringList {tr_("api_catch_error_msg")};
    }
    // Runs the reset from the C-6 row against the fake service and compares the messages and the
    // tables that are left.
    void resetTables()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, tables);
        QFETCH(QStringList, messages);
        addTable(u"1"_qs, false);
        addTable(u"2"_qs, false);
        if (reply == u"101")
            win->env.reachability->connected = false;
        else if (reply == u"102")
            win->bo.setReply("get_alltables", FakeBackOffice::Reply::json({{"success", 0}}, 500));
        else if (reply == u"[]")
            win->bo.setReply("get_alltables", FakeBackOffice::Reply::json(Json::array()));
        else if (reply == u"list")
            win->bo.setReply("get_alltables",
                FakeBackOffice::Reply::json(Json::array({serverTable(11, "Patio 1"), serverTable(12, "Patio 2")})));
        else
            win->bo.setReply("get_alltables",
                FakeBackOffice::Reply::json(Json::array({serverTable(11, "Patio 1"), Json {{"id", 12}, {"name", 5}}})));
        PrinterSetting *s = open();
        QVERIFY(s);
        // Messages raised while the screen was opening do not belong to the reset, and the
        // comparison below is with the exact list.
        win->hook.messages.clear();
        tap(s, u"row_C-6"_qs);
        // Without a network no request is made, so the message is the thing to wait for. In the
        // other cases the request is awaited first, as some of them show no message at all.
        if (reply == u"101")
            QTRY_COMPARE(win->hook.messages, messages);
        else
            QTRY_COMPARE(win->bo.requests("get_alltables").size(), size_t(1));
        // The progress must be closed again on every path, failures included. The messages are
        // compared after that, so an unexpected late one is noticed too.
        QTRY_COMPARE(win->hook.progressDepth, 0);
        settle();
        QCOMPARE(win->hook.messages, messages);
        QCOMPARE(tableNames(), tables);
    }

    // Two of the three tables are occupied, so the reset is refused with the number 2 in the
    // message. The refusal comes before the service is asked: no request goes out and all three
    // tables remain.
    void occupiedTablesAreNotReset()
    {
        addTable(u"1"_qs, true);
        addTable(u"2"_qs, true);
        addTable(u"3"_qs, false);
        PrinterSetting *s = open();
        QVERIFY(s);
        win->hook.messages.clear();
        tap(s, u"row_C-6"_qs);
        QString expected = tr_("active_cnt_table_active");
        // The text has a placeholder for the count; the test fills it the same way the screen
        // must, so the wording can change without touching the test.
        expected.replace(u"{{activecnt}}"_qs, u"2"_qs);
        QTRY_COMPARE(win->hook.messages, QStringList {expected});
        QVERIFY(win->bo.requests("get_alltables").empty());
        QCOMPARE(DBTable::getAllTables().size(), 3);
    }

    void countryCode()
    {
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        QCOMPARE(value(s, u"G-1"_qs), QString());
        tap(s, u"row_G-1"_qs);
        auto *picker = dialogPart<PickListDialog>();
        QVERIFY(picker);
        QListWidgetItem *first = picker->list()->item(0);
        QVERIFY(first);
        // Emits the list's signal directly, which picks the entry without needing it to be
        // scrolled into view.
        picker->list()->itemClicked(first);
        // The entry's code is not fixed here: it must be stored with a leading plus, and the row
        // must show exactly what was stored.
        QTRY_VERIFY(KeyConst::retriveString(SettingKey::CountryCode).startsWith(u'+'));
        QTRY_COMPARE(value(s, u"G-1"_qs), KeyConst::retriveString(SettingKey::CountryCode));
    }

    void printLayoutRowOpensTheDialog()
    {
        PrinterSetting *s = open();
        QVERIFY(s);
        tap(s, u"row_A-4"_qs);
        auto *dialog = dialogPart<CustomizePrintDialog>();
        QVERIFY(dialog);
        // The dialog fills itself after a delay measured on the fake clock, so the clock has to be
        // moved on by that delay; real waiting would not bring the rows.
        win->env.clock->advance(CustomizePrintDialog::LOAD_DELAY_MS);
        QTRY_VERIFY(dialog->isLoaded());
        // The full number of layout rows. It has to be raised or lowered here whenever a row is
        // added to or taken from the dialog.
        QCOMPARE(dialog->state().rows().size(), 55);
    }

    // B-16 appears for any one of three settings, so each gets its own row with the other two left
    // unset. The counter row, with nothing stored, shows that B-16, B-23 and B-5 are hidden
    // without their condition.
    void otherRowsShownBySettings_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("counter") << "2" << QStringList {} << QStringList {"B-1", "B-4", "B-35"}
                                 << QStringList {"B-5", "B-16", "B-23"};
        QTest::newRow("table service") << "3" << QStringList {} << QStringList {"B-5"} << QStringList {};
        QTest::newRow("customer app") << "2" << QStringList {"cust_app"} << QStringList {"B-16"} << QStringList {};
        QTest::newRow("online orders") << "2" << QStringList {"online_order"} << QStringList {"B-16"} << QStringList {};
        QTest::newRow("aggregator") << "2" << QStringList {"wera_food_order"} << QStringList {"B-16"}
                                    << QStringList {};
        QTest::newRow("service charge") << "2" << QStringList {"service_charge"} << QStringList {"B-23"}
                                        << QStringList {};
    }
    // Looks for the named codes and ignores the rest, so other B rows can be added without
    // changing this test. The settings are stored before open(), as the rows are chosen when the
    // screen is built.
    void otherRowsShownBySettings()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, on);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        for (const QString &key : on)
            KeyConst::saveVal(key, true);
        PrinterSetting *s = open(type);
        QVERIFY(s);
        const QStringList rows = shownRows(s, u"B-"_qs);
        for (const QString &code : shown)
            QVERIFY2(rows.contains(code), qPrintable(code));
        for (const QString &code : hidden)
            QVERIFY2(!rows.contains(code), qPrintable(code));
    }

    // The reprint switches say what they do: a duplicate printed with every bill, the reprint
    // button hidden (no PIN is asked anywhere).
    void reprintRowsSayWhatTheyDo_data()
    {
        // The titles are written out in English and not taken from tr_, so a change of the
        // translated text is noticed here as well.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::newRow("A-10") << "A-10"
                              << "Print a second copy of every KOT";
        QTest::newRow("A-10-a") << "A-10-a"
                                << "Hide the KOT reprint button";
        QTest::newRow("A-11") << "A-11"
                              << "Print a duplicate of every bill";
        QTest::newRow("A-11-a") << "A-11-a"
                                << "Hide the bill reprint button";
    }
    void reprintRowsSayWhatTheyDo()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        PrinterSetting *s = open(u"3"_qs);
        QVERIFY(s);
        QWidget *row = s->part(u"row_"_qs + code);
        QVERIFY(row);
        // Gathers every label in the row, as the title has no name of its own to ask for. On a
        // failure the joined texts show what the row really says.
        QStringList texts;
        for (QLabel *l : row->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY2(texts.contains(title), qPrintable(texts.join(u" | "_qs)));
    }

    // The service charge caption is staff's text: shown as typed, never read as markup.
    void serviceChargeCaptionAsTyped()
    {
        KeyConst::saveVal(u"service_charge"_qs, true);
        // Holds both a tag and an entity: read as markup it would appear as a bold ampersand.
        KeyConst::saveString(u"custom_service_charge"_qs, u"<b>&amp;</b>"_qs);
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        auto *l = qobject_cast<QLabel *>(s->part(u"value_B-23"_qs));
        QVERIFY(l);
        QCOMPARE(l->text(), u"<b>&amp;</b>"_qs);
        // text() returns what was set whatever the format, so the comparison above would pass for
        // a label that renders markup. The format check is what proves the plain display.
        QCOMPARE(l->textFormat(), Qt::PlainText);
    }

    // The first box depends on quick mode alone; the second needs the canteen setting in addition.
    void quickModeCheckBoxes_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::addColumn<bool>("canteen");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("off") << false << false << QStringList {};
        QTest::newRow("on") << true << false << QStringList {"check_quickorder_alert"};
        QTest::newRow("on in a canteen") << true << true
                                         << QStringList {"check_quickorder_alert", "check_quick_option"};
    }
    // The info part is there in all three cases, while the boxes exist only when they apply. The
    // tap test at the end is skipped for the row that has no boxes.
    void quickModeCheckBoxes()
    {
        QFETCH(bool, quick);
        QFETCH(bool, canteen);
        QFETCH(QStringList, boxes);
        KeyConst::saveVal(SettingKey::QuickMode, quick);
        KeyConst::saveVal(SettingKey::Canteen, canteen);
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        QVERIFY(s->part(u"quick_order_info"_qs));
        QStringList shownBoxes;
        for (const char *name : {"check_quickorder_alert", "check_quick_option"})
            if (s->part(QString::fromLatin1(name)))
                shownBoxes << QString::fromLatin1(name);
        QCOMPARE(shownBoxes, boxes);
        if (boxes.isEmpty())
            return;
        // A tap flips the stored value and shows it.
        const bool before = KeyConst::retriveVal(SettingKey::QuickOrderAlert);
        tap(s, u"check_quickorder_alert"_qs);
        QCOMPARE(KeyConst::retriveVal(SettingKey::QuickOrderAlert), !before);
        // The box is looked up anew in each attempt and checked for null, since the screen may
        // replace it after the tap.
        QTRY_VERIFY(qobject_cast<VelkoCheckBox *>(s->part(u"check_quickorder_alert"_qs))
            && qobject_cast<VelkoCheckBox *>(s->part(u"check_quickorder_alert"_qs))->isTicked() == !before);
    }

    void otherRowTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // "-": never stored
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        // Wider than high and higher than wide. With no stored number the item columns follow the
        // shape, 5 for the first and 3 for the second, while a stored 4 wins over both.
        const QSize land(1280, 800), port(600, 1000);
        QTest::newRow("layout horizontal") << "menu_ui" << "horizontal" << land << "B-3" << tr_("menu_type2");
        QTest::newRow("layout unset") << "menu_ui" << "-" << land << "B-3" << tr_("menu_type2");
        QTest::newRow("layout barcode") << "menu_ui" << "barcode" << land << "B-3" << tr_("menu_type3");
        QTest::newRow("layout vertical") << "menu_ui" << "vertical" << land << "B-3" << tr_("menu_type1");
        QTest::newRow("style multi") << "colorstyle" << "multi" << land << "B-3-a" << "MultiColor";
        QTest::newRow("style single") << "colorstyle" << "single" << land << "B-3-a" << "Single Color";
        QTest::newRow("style unset") << "colorstyle" << "-" << land << "B-3-a" << "MultiColor"; // the stored default
        QTest::newRow("columns portrait") << "menu_item_row" << "-" << port << "B-3-b" << "3";
        QTest::newRow("columns landscape") << "menu_item_row" << "-" << land << "B-3-b" << "5";
        QTest::newRow("columns stored") << "menu_item_row" << "4" << land << "B-3-b" << "4";
    }
    void otherRowTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QSize, size);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        // The dash leaves the key untouched, which is different from storing an empty text: it
        // shows what the row says for a fresh installation.
        if (stored != u"-")
            KeyConst::saveString(key, stored);
        PrinterSetting *s = open(u"2"_qs, size);
        QVERIFY(s);
        QCOMPARE(value(s, code), shown);
    }

    // The number in the button's name is the value chosen: itemcol_6 stores "6" and the row shows
    // it in place of the number derived from the window shape.
    void itemColumnsChosenInTheSheet()
    {
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        tap(s, u"row_B-3-b"_qs);
        QPushButton *six = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return topDialog() && (six = topDialog()->findChild<QPushButton *>(u"itemcol_6"_qs)) && six->isVisible();
        }));
        tapThroughWindow(six);
        QTRY_COMPARE(KeyConst::retriveString(SettingKey::MenuItemRow), u"6"_qs);
        QTRY_COMPARE(value(s, u"B-3-b"_qs), u"6"_qs);
    }

    // With two digits the placeholder in the hint becomes empty and the first token reads "01,".
    // Otherwise the staff id 17 stands in front and the same place reads "1701,".
    void displayTokenHint_data()
    {
        QTest::addColumn<bool>("twoDigit");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("first"); // the first token of the day, as the hint shows it
        QTest::newRow("two digits") << true << QString() << u"01,"_qs;
        QTest::newRow("with the staff id") << false << u"17"_qs << u"1701,"_qs;
    }
    void displayTokenHint()
    {
        QFETCH(bool, twoDigit);
        QFETCH(QString, staff);
        // Stored in both cases, so the two-digit row proves that the id is left out although it is
        // known.
        KeyConst::saveString(SettingKey::WaiterId, u"17"_qs);
        KeyConst::saveVal(SettingKey::TwoDigitDisplayToken, twoDigit);
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        auto *hint = qobject_cast<QLabel *>(s->part(u"display_token_hint"_qs));
        QVERIFY(hint);
        QString expected = tr_("display_token_hint");
        QCOMPARE(hint->text(), expected.replace(u"{{waiterId}}"_qs, staff));
        // The hint shows the tokens as they are made, with or without the staff id in front.
        QFETCH(QString, first);
        // The text is split at spaces and whole words are compared. A plain search for "01," would
        // also succeed inside "1701," and miss a staff id that should not be there.
        QVERIFY2(hint->text().split(u' ').contains(first), qPrintable(hint->text()));
        // Reset stands beside the switch only while tokens are on.
        QVERIFY(!s->part(u"reset_display_token"_qs));
        tap(s, u"switch_B-17"_qs);
        QTRY_VERIFY(s->part(u"reset_display_token"_qs));
    }

    // With nothing stored, the option with tax is the selected one. Choosing the other stores
    // "false", and tapping switch B-28 takes the options off the screen.
    void manualTaxOptions()
    {
        KeyConst::saveVal(SettingKey::ManualRemoveTax, true);
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        auto *with = qobject_cast<VelkoRadio *>(s->part(u"radio_with_tax"_qs));
        QVERIFY(with && with->isSelected());
        // The chosen option tapped again writes nothing.
        tap(s, u"radio_with_tax"_qs);
        // The empty text shows that the setting is still unstored, not that it was written again
        // with its default.
        QCOMPARE(KeyConst::retriveString(SettingKey::RemoveTaxPrice), QString());
        tap(s, u"radio_without_tax"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::RemoveTaxPrice), u"false"_qs);
        QTRY_VERIFY(qobject_cast<VelkoRadio *>(s->part(u"radio_without_tax"_qs))
            && qobject_cast<VelkoRadio *>(s->part(u"radio_without_tax"_qs))->isSelected());
        tap(s, u"switch_B-28"_qs);
        QTRY_VERIFY(!s->part(u"radio_with_tax"_qs));
    }

    // The service has to answer with the number 1. The text "1" looks the same in a log but counts
    // as a refusal, and a refusal shows no message.
    void cashDrawerThroughTheService_data()
    {
        QTest::addColumn<int>("success"); // -1: the text "1"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("refused") << 0 << QString() << QStringList {};
        QTest::newRow("the text 1") << -1 << QString() << QStringList {};
        QTest::newRow("taken") << 1 << u"on"_qs << QStringList {tr_("update_success_msg")};
    }
    // The drawer switch is stored after the service agrees, not at the tap. The request carries
    // the wanted state "on" in each case, and a refused switch must end up off with nothing
    // stored.
    void cashDrawerThroughTheService()
    {
        QFETCH(int, success);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        // The data column holds ints, so -1 serves as the mark for the JSON text "1"; other values
        // are sent as JSON numbers.
        const Json code = success == -1 ? Json("1") : Json(success);
        win->bo.setReply("menu_settings", FakeBackOffice::Reply::json({{"success", code}}));
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        win->hook.messages.clear();
        tap(s, u"switch_B-12"_qs);
        QTRY_COMPARE(win->bo.requests("menu_settings").size(), size_t(1));
        QCOMPARE(win->bo.requests("menu_settings").at(0).qfield("cash_drawer"), u"on"_qs);
        QTRY_COMPARE(win->hook.progressDepth, 0);
        QTRY_COMPARE(switchOn(s, u"B-12"_qs), success == 1);
        QCOMPARE(KeyConst::retriveString(SettingKey::CashDrawer), stored);
        QCOMPARE(win->hook.messages, messages);
    }

    // A port another program holds: the row says the server could not listen, and why.
    void captainServerThatCannotListenSaysWhy()
    {
        // Listening without a port number lets the system pick a free one. The socket lives until
        // the end of the test, so the port stays taken while the captain server tries it.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost));
        const QString port = QString::number(taken.serverPort());
        // Writes the installation settings again with the taken port in place of the 0 from
        // init(). The service address is repeated beside it, and this happens before the server is
        // first started.
        win->env.writeInstallation({"backoffice/base_url=" + win->bo.baseUrl(), "lan/port=" + port});
        // A known address keeps the address dialog away, so the tap leads straight to the attempt
        // to listen.
        win->env.network->address = u"127.0.0.1"_qs;
        PrinterSetting *s = open(u"3"_qs);
        QVERIFY(s);
        QVERIFY(!s->part(u"captain_listen_error"_qs));
        tap(s, u"captain_button"_qs);
        WaiterService &server = win->scope.waiterService();
        QTRY_VERIFY(!server.listenError().isEmpty());
        QVERIFY(!server.running());
        QLabel *why = nullptr;
        // The inner parentheses mark the assignment as intended; the label appears once the
        // failure is shown and is then used below.
        QTRY_VERIFY((why = qobject_cast<QLabel *>(s->part(u"captain_listen_error"_qs))));
        QCOMPARE(why->text(), server.listenError());
        QVERIFY2(why->text().contains(port), qPrintable(why->text()));
        QCOMPARE(value(s, u"B-5"_qs), tr_("txt_captain_server_not_create"));
    }

    // The asks column says whether the address dialog must open, and answers whether an address is
    // available in the end. Desktop systems without an address ask for it, a known address makes
    // the question needless, and the handheld neither asks nor starts.
    void captainServer_data()
    {
        QTest::addColumn<Platform::OperatingSystem>("system");
        QTest::addColumn<QString>("wifi");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("answers");
        using OS = Platform::OperatingSystem;
        QTest::newRow("linux without an address") << OS::Linux << QString() << true << true;
        QTest::newRow("windows without an address") << OS::Windows << QString() << true << true;
        QTest::newRow("address dialog closed") << OS::Linux << QString() << true << false;
        QTest::newRow("address known") << OS::Linux << u"127.0.0.1"_qs << false << true;
        QTest::newRow("handheld without an address") << OS::Android << QString() << false << false;
    }
    void captainServer()
    {
        QFETCH(Platform::OperatingSystem, system);
        QFETCH(QString, wifi);
        QFETCH(bool, asks);
        QFETCH(bool, answers);
        // System and network address are set before the screen opens, so it never sees other
        // values. cleanup() puts the system back.
        Platform::setOperatingSystem(system);
        win->env.network->address = wifi;
        PrinterSetting *s = open(u"3"_qs);
        QVERIFY(s);
        WaiterService &server = win->scope.waiterService();
        QCOMPARE(value(s, u"B-5"_qs), tr_("txt_captain_server_not_create"));
        QVERIFY(!s->part(u"check_auto_captain"_qs));
        tap(s, u"captain_button"_qs);
        if (asks) {
            auto *dialog = dialogPart<IPAddressDialog>();
            QVERIFY(dialog);
            // Closing the dialog gives up the start: the server does not run and no address is
            // stored, so the next attempt would begin from the same state.
            if (!answers) {
                dismissAllDialogs();
                QTRY_VERIFY(!topDialog());
                settle();
                QVERIFY(!server.running());
                QCOMPARE(KeyConst::retriveString(SettingKey::CaptainIp), QString());
                return;
            }
            retype(dialog->field(), u"127.0.0.1"_qs);
            tapThroughWindow(dialog->submitButton());
            // The typed address is kept as a setting and not just used for this start.
            QTRY_COMPARE(KeyConst::retriveString(SettingKey::CaptainIp), u"127.0.0.1"_qs);
        } else {
            QVERIFY(!topDialog());
        }
        // The closed dialog has already returned above, so the handheld row is the one that gets
        // here.
        if (!answers) {
            // No address anywhere: the server cannot start.
            settle();
            QVERIFY(!server.running());
            QCOMPARE(value(s, u"B-5"_qs), tr_("txt_captain_server_not_create"));
            return;
        }
        QTRY_VERIFY(server.running());
        QTRY_COMPARE(value(s, u"B-5"_qs), tr_("txt_captain_server_created"));
        QTRY_VERIFY(s->part(u"check_auto_captain"_qs));
        // The box under the running server stores the start with the home screen.
        QVERIFY(!KeyConst::retriveVal(SettingKey::AutoCaptain));
        tap(s, u"check_auto_captain"_qs);
        QTRY_VERIFY(KeyConst::retriveVal(SettingKey::AutoCaptain));
        auto *address = qobject_cast<QLabel *>(s->part(u"captain_address"_qs));
        // Compares the end of the text, so the caption in front of the address is left free.
        QVERIFY(address && address->text().endsWith(u"127.0.0.1"_qs));
        tap(s, u"captain_button"_qs);
        // The same button now stops the server. The stop is finished after a wait on the fake
        // clock, which does not move by itself, so it is advanced by that time.
        win->env.clock->advance(WaiterService::EXIT_WAIT_MS);
        QTRY_VERIFY(!server.running());
        QTRY_COMPARE(value(s, u"B-5"_qs), tr_("txt_captain_server_not_create"));
    }

    // A switch far down the page stores and the page stays where the cashier had it.
    void aTapFarDownKeepsThePlace()
    {
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        auto *scroll = s->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // This tap brings the page down to the row. The next one is on the neighbouring code B-32,
        // so any jump of the page comes from the redraw after the tap.
        tap(s, u"switch_B-33"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::QrCartItem), u"true"_qs);
        const int at = scroll->verticalScrollBar()->value();
        // Without this the test would prove nothing: a page that was never scrolled stays at 0
        // whether or not the place is kept.
        QVERIFY(at > 0);
        tap(s, u"switch_B-32"_qs);
        QTRY_VERIFY(switchOn(s, u"B-32"_qs));
        QTRY_COMPARE(scroll->verticalScrollBar()->value(), at);
    }

    void kioskLink()
    {
        KeyConst::saveString(SettingKey::KioskUrl, u"https://kiosk.example.com/cafe"_qs);
        PrinterSetting *s = open(u"2"_qs);
        QVERIFY(s);
        tap(s, u"kiosk_open"_qs);
        // The fake records addresses instead of starting a browser. Comparing the whole list also
        // shows that one tap opens the link once.
        QCOMPARE(win->env.urls->opened, QList<QUrl> {QUrl(u"https://kiosk.example.com/cafe"_qs)});
        win->hook.messages.clear();
        tap(s, u"kiosk_share"_qs);
        // Sharing puts the text on the clipboard and says so in a message. The comparison is
        // exact, including the two spaces before the link.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Checkout our catalogue :  https://kiosk.example.com/cafe"_qs);
        QCOMPARE(win->hook.messages, QStringList {tr_("share_copied")});
    }

    // Both settings add parts to the section, so the pictures show it with more than its bare
    // rows. Folding section 0 first moves the other settings up into view.
    void otherSettingsScreenshots()
    {
        KeyConst::saveVal(SettingKey::QuickMode, true);
        KeyConst::saveVal(SettingKey::AllowDisplayToken, true);
        PrinterSetting *s = open();
        QVERIFY(s);
        tap(s, u"arrow_0"_qs);
        QTRY_VERIFY(!s->isExpanded(0));
        QTRY_VERIFY(s->part(u"row_B-1"_qs));
        saveScreenshot(s->window(), u"110-other-settings"_qs);
        // The strings are loaded before the model changes, because the change makes the screen
        // redraw and it reads the texts then.
        AppLocalizations::load(QStringLiteral("ar"));
        win->scope.mirethAppModel().changeLanguage(tr_("lang_arabic"));
        // The direction belongs to the whole application and not to this window, so it has to be
        // set back below or later tests would be laid out from right to left.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        settle();
        QTRY_VERIFY(s->part(u"row_B-1"_qs));
        saveScreenshot(s->window(), u"110-other-settings-arabic"_qs);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        AppLocalizations::load(QStringLiteral("en"));
    }

    void screenshots()
    {
        PrinterSetting *s = open();
        QVERIFY(s);
        saveScreenshot(s->window(), u"108-settings-light"_qs);
        // As the application does on the model's change, before the screen redraws.
        ThemeApplier::apply(true);
        // The switch has to reach both the running model and the stored setting; the picture is
        // taken once the rows are back.
        tap(s, u"darkMode"_qs);
        QVERIFY(win->scope.mirethAppModel().isDark());
        QCOMPARE(KeyConst::retriveString(SettingKey::ThemeDark), u"true"_qs);
        QTRY_VERIFY(s->part(u"row_A-1"_qs));
        saveScreenshot(s->window(), u"108-settings-dark"_qs);
        // Returns to the light theme in the same order, colours first and model second, so the
        // Arabic picture is comparable with the first one.
        ThemeApplier::apply(false);
        win->scope.mirethAppModel().updateTheme();
        AppLocalizations::load(QStringLiteral("ar"));
        win->scope.mirethAppModel().changeLanguage(tr_("lang_arabic"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        settle();
        QTRY_VERIFY(s->part(u"row_A-1"_qs));
        saveScreenshot(s->window(), u"108-settings-arabic"_qs);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        AppLocalizations::load(QStringLiteral("en"));
    }
};

TAVIKORN_TEST_MAIN(TestPrinterSetting)
#include "tst_printersetting.moc"
