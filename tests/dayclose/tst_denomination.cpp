// The till counted note by note: the rows, the keypad bound to the selected row, the grand total.
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "dayclose/DenominationDialog.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoKeyPad1.h"

#include <QLabel>
#include <QToolButton>

// Drives DenominationDialog by taps on its rows, keypad, submit button and close box, then checks
// the cells on screen and the JSON that comes back. A test starts the dialog through open(), which
// leaves its coroutine pending in task, types with press(), and ends with submit() or the close
// box, after which the coroutine yields its result. init() gives each test its own screen and
// provider; cleanup() hands a task left over to finishDialogTask() before either of them goes.
class TestDenomination : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // The pending call of DenominationDialog::open(); empty when no dialog is awaited. Whoever
    // moves the task out must also reset it, or cleanup() would be handed a task already consumed.
    std::optional<QCoro::Task<std::optional<Json>>> task;

    // Three shapes of row: a numeric value, a value sent as text, and a row already counted. The
    // last brings 2 x 5 = 10 with it, so 10 is the least any grand total over these rows can be.
    static Json threeRows()
    {
        return Json::parse(R"([{"key":"Note 500","value":500},{"key":"Note 100","value":"100"},)"
                           R"({"key":"Coin 5","value":5,"count":"2","total":10}])");
    }

    // Starts the dialog without waiting for its result, then lets the event loop settle so that
    // the dialog can be found on top. Callers check the pointer before using it.
    DenominationDialog *open(Json rows)
    {
        task = DenominationDialog::open(screen.get(), std::move(rows), *provider);
        settle();
        return topDialogPart<DenominationDialog>();
    }

    static void press(DenominationDialog *dlg, const QString &label)
    {
        // "<back>" in the test data stands for whatever label the pad gives its back key, so the
        // data need not repeat that label.
        VelkoKeyPad1 *pad = dlg->keypad();
        const QString key = label == u"<back>" ? pad->backLabel() : label;
        QVERIFY2(pad->key(key), qPrintable(key));
        tapThroughWindow(pad->key(key));
    }

    // Taps submit and runs the pending task to its end. A dialog that gave nothing back becomes a
    // null Json here, so a test for "nothing" has to look at the task's own result.
    Json submit(DenominationDialog *dlg)
    {
        tapThroughWindow(dlg->submitButton());
        std::optional<Json> result = runTask(std::move(*task));
        task.reset();
        return result.value_or(Json());
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Screen));
        // The currency is stored before the provider reads its brand configuration; the total
        // cells are expected to begin with this "Rs".
        KeyConst::saveString("currency", "Rs");
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getBrandConfig();
    }
    void cleanup()
    {
        // The dialog was opened with a reference to the provider, so its task has to end before
        // the provider is destroyed, also when a test stopped halfway.
        finishDialogTask(task);
        provider.reset();
        tearDown();
    }

    // Presses on the first row, as typed on the keypad.
    void counting_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("count"); // the row's "count" after them
        QTest::addColumn<QString>("shown"); // its total cell
        // Kept as JSON text because the type matters too: a counted row gives a number such as
        // 3500.0, a row emptied again gives the string "0".
        QTest::addColumn<QString>("total"); // its "total" in the result, as JSON
        QTest::addColumn<double>("grand");
        // The count keeps its leading zeros as text but is worth 7: 7 x 500 = 3500, and the
        // counted coin row makes the grand total 3510.
        QTest::newRow("zero zero seven") << QStringList {"0", "0", "7"} << "007"
                                         << "Rs 3500.00"
                                         << "3500.0" << 3510.0;
        // "00" is a key of its own, so two presses make 100 pieces: 100 x 500 = 50000, plus the
        // coins' 10.
        QTest::newRow("double zero") << QStringList {"1", "00"} << "100"
                                     << "Rs 50000.00"
                                     << "50000.0" << 50010.0;
        QTest::newRow("cleared") << QStringList {"4", "C"} << ""
                                 << "Rs 0.00"
                                 << "\"0\"" << 10.0;
        QTest::newRow("back to nothing") << QStringList {"4", "<back>"} << ""
                                         << "Rs 0.00"
                                         << "\"0\"" << 10.0;
        // Back takes off the last digit only: 42 becomes 4, and 4 x 500 = 2000.
        QTest::newRow("back one digit") << QStringList {"4", "2", "<back>"} << "4"
                                        << "Rs 2000.00"
                                        << "2000.0" << 2010.0;
        // A count is a whole number of pieces within the count range: a sixth digit is refused.
        QTest::newRow("beyond the count range") << QStringList {"9", "9", "9", "9", "9", "9"} << "99999"
                                                << "Rs 49999500.00"
                                                << "49999500.0" << 49999510.0;
    }
    void counting()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, count);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        QFETCH(double, grand);
        DenominationDialog *dlg = open(threeRows());
        QVERIFY(dlg);
        // The first row is selected from the start, so the presses below reach it without a tap on
        // it.
        QCOMPARE(dlg->counting().selected(), 0);
        for (const QString &p : presses)
            press(dlg, p);
        QCOMPARE(dlg->countCell(0)->text(), count);
        QCOMPARE(dlg->totalCell(0)->text(), shown);
        const Json result = submit(dlg);
        QCOMPARE(result["list"].size(), 3u);
        const Json &row = result["list"][0];
        QCOMPARE(QString::fromStdString(row["count"].get<std::string>()), count);
        // dump() keeps the quotes of a string, so "0" as text and 0 as a number do not compare
        // equal.
        QCOMPARE(QString::fromStdString(row["total"].dump()), total);
        QVERIFY(result["total"].is_number());
        QCOMPARE(result["total"].get<double>(), grand);
    }

    // A row never counted shows nothing counted and no money, adds nothing and gets no total;
    // a row sent counted shows its count and total and adds them.
    void rowsAsTheyCame()
    {
        DenominationDialog *dlg = open(threeRows());
        QVERIFY(dlg);
        QCOMPARE(dlg->countCell(1)->text(), QString());
        QCOMPARE(dlg->totalCell(1)->text(), QStringLiteral("Rs 0.00"));
        QCOMPARE(dlg->countCell(2)->text(), QStringLiteral("2"));
        QCOMPARE(dlg->totalCell(2)->text(), QStringLiteral("Rs 10.00"));
        const Json result = submit(dlg);
        QVERIFY(!result["list"][0].contains("total"));
        QVERIFY(!result["list"][1].contains("count"));
        QCOMPARE(result["list"][2]["total"].get<int>(), 10);
        QCOMPARE(result["total"].get<double>(), 10.0);
    }

    // A tap on another row binds the keypad to it, starting from that row's count.
    void tappingARowMovesTheKeypad()
    {
        DenominationDialog *dlg = open(threeRows());
        QVERIFY(dlg);
        press(dlg, "1");
        tapThroughWindow(dlg->row(2));
        QCOMPARE(dlg->counting().selected(), 2);
        // Retried until the keypad has taken over the new row's count; a key pressed earlier could
        // still extend the old text.
        QTRY_COMPARE(dlg->keypad()->text(), QStringLiteral("2"));
        // The digit is added to the row's own "2", giving 20 x 5 = 100. Had the keypad kept the
        // first row's "1", the count would be 10.
        press(dlg, "0");
        QCOMPARE(dlg->countCell(2)->text(), QStringLiteral("20"));
        QCOMPARE(dlg->totalCell(2)->text(), QStringLiteral("Rs 100.00"));
        tapThroughWindow(dlg->row(1));
        QTRY_COMPARE(dlg->keypad()->text(), QString());
        press(dlg, "3");
        QCOMPARE(dlg->countCell(0)->text(), QStringLiteral("1"));
        QCOMPARE(dlg->countCell(1)->text(), QStringLiteral("3"));
        // Counts are whole pieces, so the pad has no decimal point key.
        QVERIFY(!dlg->keypad()->key(QStringLiteral(".")));
        const Json result = submit(dlg);
        QCOMPARE(result["total"].get<double>(), 500.0 + 300.0 + 100.0);
    }

    // Without rows the titles still show, a key press has no row to go to, and submitting gives an
    // empty list with a total of 0 rather than no result.
    void anEmptyList()
    {
        DenominationDialog *dlg = open(Json::array());
        QVERIFY(dlg);
        QVERIFY(!dlg->row(0));
        const QList<QLabel *> labels = dlg->findChildren<QLabel *>();
        const auto shows = [&labels](const QString &text) {
            return std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
        };
        QVERIFY(shows(tr_("denominations")));
        QVERIFY(shows(tr_("count")));
        press(dlg, "5"); // nothing to count
        const Json result = submit(dlg);
        QCOMPARE(result["list"], Json::array());
        QCOMPARE(result["total"].get<double>(), 0.0);
    }

    // With two decimals a grand total of 150 reads "Total Rs 150.00" in portrait; the result
    // holds the number.
    void theFooter_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<bool>("labelShown");
        // Both windows count 3 x 50 = 150, and the coin row, never counted, adds nothing. Portrait
        // puts label, currency and amount in one text; landscape shows the bare amount beside a
        // label of its own.
        QTest::newRow("portrait") << QSize(700, 1000) << "Total Rs 150.00" << false;
        QTest::newRow("landscape") << QSize(1200, 700) << "150.00" << true;
    }
    void theFooter()
    {
        QFETCH(QSize, window);
        QFETCH(QString, footer);
        QFETCH(bool, labelShown);
        // The window gets its size before the dialog opens, and the dialog is then expected to
        // fill it.
        screen->resize(window);
        DenominationDialog *dlg = open(Json::parse(R"([{"key":"Note 50","value":50},{"key":"Coin 1","value":1}])"));
        QVERIFY(dlg);
        QTRY_COMPARE(dlg->size(), window);
        press(dlg, "3");
        QTRY_COMPARE(dlg->footerTotal()->text(), footer);
        const QList<QLabel *> labels = dlg->findChildren<QLabel *>();
        const bool shown = std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
            // Text alone is not enough to find the footer's label: it must also be visible, bold
            // and 20 pixels high, so another label with the same word does not count.
            return l->text() == tr_("txt_total") && l->isVisible() && l->font().bold() && l->font().pixelSize() == 20;
        });
        QCOMPARE(shown, labelShown);
        // The list above or beside the keypad.
        const QPoint list = dlg->row(0)->mapTo(dlg, QPoint(0, 0));
        // Both corners are mapped to the dialog, so they can be compared. The keypad must start
        // below the first row's bottom edge in portrait and must not in landscape.
        const QPoint pad = dlg->keypad()->mapTo(dlg, QPoint(0, 0));
        QCOMPARE(pad.y() > list.y() + dlg->row(0)->height(), dlg->isPortrait());
        saveScreenshot(dlg->window(), u"115-denomination-"_qs + QString::fromLatin1(QTest::currentDataTag()));
        const Json result = submit(dlg);
        QVERIFY(result["total"].is_number());
        QCOMPARE(result["total"].get<double>(), 150.0);
    }

    // A row whose value is no number counts to nothing, whatever is typed.
    void aValueThatIsNoNumber()
    {
        DenominationDialog *dlg = open(Json::parse(R"([{"key":"Token","value":"ten"},{"key":"Note 10","value":10}])"));
        QVERIFY(dlg);
        press(dlg, "4");
        press(dlg, "2");
        QCOMPARE(dlg->countCell(0)->text(), QStringLiteral("42"));
        // The count is still shown as typed; only the money stays at nothing.
        QCOMPARE(dlg->totalCell(0)->text(), QStringLiteral("Rs 0.00"));
        const Json result = submit(dlg);
        // get<double>() throws on a string, so this total has to be a number, unlike the "0" text
        // of a cleared row.
        QCOMPARE(result["list"][0]["total"].get<double>(), 0.0);
        QCOMPARE(result["total"].get<double>(), 0.0);
    }

    // The close box gives nothing back.
    void closingGivesNothing()
    {
        DenominationDialog *dlg = open(threeRows());
        QVERIFY(dlg);
        press(dlg, "9");
        tapThroughWindow(dlg->findChild<QToolButton *>(QStringLiteral("velkoClose")));
        // The task's own result is checked, since submit() would turn an empty result into a null
        // Json. The 9 typed before must not come back.
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestDenomination)
#include "tst_denomination.moc"
