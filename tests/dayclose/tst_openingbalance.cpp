#include "FakeBackOffice.h"
#include "RecordingUiHook.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/OpeningBalanceDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>

using Reply = FakeBackOffice::Reply;

class TestOpeningBalance : public QObject, public ScreenFixture
{
    Q_OBJECT

    OpeningBalanceDialog *open(QCoro::Task<std::optional<QVariant>> &task)
    {
        task = velkoAlert::openAlertDialog(screen.get(), new OpeningBalanceDialog(false, screen.get()));
        return qobject_cast<OpeningBalanceDialog *>(topDialog()->part());
    }

private slots:
    void init()
    {
        QVERIFY(setUp(BackOffice | SignedIn | Screen));
        KeyConst::saveString("waiterid", "21");
        KeyConst::saveString("daily_balance_id", "old");
    }
    void cleanup() { tearDown(); }

    // Enter in the field sends what it holds; only an accepted reply closes with "added".
    void submit_data()
    {
        QTest::addColumn<QString>("typed"); // appended to the initial "0"; "<clear>" empties it
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("sent"); // "<none>": no request
        QTest::addColumn<QString>("result"); // "<open>": the dialog stays
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QString>("message"); // under the field when nothing is sent
        QTest::newRow("at once sends 0") << ""
                                         << R"({"success":1,"daily_balance_id":55})"
                                         << "0"
                                         << "added"
                                         << "55"
                                         << "";
        QTest::newRow("a lone point is no balance") << "<clear>."
                                                    << R"({"success":1})"
                                                    << "<none>"
                                                    << "<open>"
                                                    << "old"
                                                    << "empty_balance";
        QTest::newRow("digits and a point") << "5.5"
                                            << R"({"success":1})"
                                            << "05.5"
                                            << "added"
                                            << "old"
                                            << "";
        QTest::newRow("a letter is refused, not dropped") << "5a"
                                                          << R"({"success":1})"
                                                          << "<none>"
                                                          << "<open>"
                                                          << "old"
                                                          << "amount_not_a_number";
        QTest::newRow("refusal stays open") << ""
                                            << R"({"success":0,"message":"closed day"})"
                                            << "0"
                                            << "<open>"
                                            << "old"
                                            << "";
        QTest::newRow("empty refused before sending") << "<clear>"
                                                      << R"({"success":1})"
                                                      << "<none>"
                                                      << "<open>"
                                                      << "old"
                                                      << "empty_balance";
    }
    void submit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reply);
        QFETCH(QString, sent);
        QFETCH(QString, result);
        QFETCH(QString, storedId);
        QFETCH(QString, message);
        RecordingUiHook hook;
        bo->setReply("balance_entry", Reply::json(FakeBackOffice::Json::parse(reply.toStdString())));
        QCoro::Task<std::optional<QVariant>> task;
        OpeningBalanceDialog *dlg = open(task);
        QVERIFY(dlg);
        QLineEdit *edit = dlg->balanceField()->lineEdit();
        if (typed.startsWith("<clear>")) {
            edit->clear();
            typed.remove(0, 7);
        }
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(bo->requests("balance_entry").size() == (sent == "<none>" ? 0u : 1u));
        if (sent != "<none>") {
            const auto req = bo->requests("balance_entry").front();
            QCOMPARE(req.fieldNames(),
                (std::vector<std::string> {
                    "restaurant_id", "rest_unique_id", "type", "user_id", "balance", "daily_balance_id"}));
            QCOMPARE(req.qfield("balance"), sent);
            QCOMPARE(req.qfield("type"), QStringLiteral("opening"));
            QCOMPARE(req.qfield("user_id"), QStringLiteral("21"));
            QCOMPARE(req.qfield("daily_balance_id"), QString());
        } else {
            QCOMPARE(dlg->balanceField()->error(), tr_(message.toLatin1().constData()));
        }
        if (result == "<open>") {
            QTRY_COMPARE(hook.progressDepth, 0);
            settle();
            QCOMPARE(topDialog() ? topDialog()->part() : nullptr, dlg);
            topDialog()->dismiss();
            QVERIFY(!velkoAlert::asText(runTask(std::move(task))));
        } else {
            QCOMPARE(velkoAlert::asText(runTask(std::move(task))).value_or("<none>"), result);
        }
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), storedId);
        QCOMPARE(hook.progressDepth, 0);
    }
};

TAVIKORN_TEST_MAIN(TestOpeningBalance)
#include "tst_openingbalance.moc"
