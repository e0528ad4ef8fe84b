/*
 * Opens the report e-mail dialog over an empty page and checks its address rows, its field, the
 * request it sends and how the reply ends it. An EmailWindow stores the addresses, starts the
 * dialog as a coroutine and keeps that task until it is destroyed. Addresses in rows are what gets
 * sent; the field counts only when there are no rows. Replies come from a fake back office, and
 * messages and progress are read from the window's hook.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/SendEmailDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QToolButton>
#include <optional>

using Reply = FakeBackOffice::Reply;

namespace {

// Sets only the two ends of a range. Year, month and day stay empty, and empty parts are not sent.
adminAPI::ReportPeriod dates()
{
    adminAPI::ReportPeriod p;
    p.startDate = u"2026-12-01"_qs;
    p.endDate = u"2026-12-15"_qs;
    return p;
}

struct EmailWindow : ReportWindow {
    // Holds the coroutine of the open dialog, which must stay alive as long as the dialog does.
    std::optional<QCoro::Task<void>> task;
    SendEmailDialog *dialog = nullptr;

    SendEmailDialog *openDialog(
        const QString &stored, const QString &type = u"sales"_qs, adminAPI::ReportPeriod period = dates())
    {
        // Stored before the dialog opens, because its first rows come from this setting.
        KeyConst::saveString(SettingKey::ReportEmails, stored);
        QWidget *page = open(new QWidget, QSize(1280, 800));
        if (!page)
            return nullptr;
        task.emplace(SendEmailDialog::open(page, type, period));
        // The dialog appears only after some turns of the event loop. The limit of 200 turns makes
        // a dialog that never comes end in a null return rather than a hang.
        for (int turn = 0; !dialog && turn < 200; ++turn) {
            settle();
            dialog = topDialogPart<SendEmailDialog>();
        }
        return dialog;
    }
    void type(const QString &text) { QTest::keyClicks(dialog->field()->lineEdit(), text); }
    void send() { tapThroughWindow(dialog->sendButton()); }
    ~EmailWindow()
    {
        // The order matters: the task ends only when its dialog is gone, so running it first would
        // wait on an open dialog. As a destructor this also covers tests that return early on a
        // failed check.
        dismissAllDialogs();
        if (task)
            runTask(std::move(*task));
    }
};

QStringList rowTexts(SendEmailDialog *d)
{
    return d->state().addresses();
}

} // namespace

// The report e-mail dialog: its address rows, the field's rules, what it sends and how it ends.
class TestSendEmailDialog : public QObject
{
    Q_OBJECT

private slots:
    void storedAddressesAreRowsSentJoined()
    {
        EmailWindow w;
        w.bo.setReply("send_report", Reply::json({{"success", 1}, {"send_email", "Report sent"}}));
        // The comma separates the stored addresses. Two rows come of it, and sending joins them
        // with a comma again.
        SendEmailDialog *d = w.openDialog(u"owner@cafe.example,accounts@cafe.example"_qs);
        QVERIFY(d);
        QCOMPARE(d->rows().size(), 2);
        QCOMPARE(d->removeButtons().size(), 2);
        settle();
        saveScreenshot(topDialog(), u"119-report-email"_qs);
        w.send();
        QTRY_COMPARE(w.bo.count("send_report"), 1);
        QCOMPARE(formFields(*w.bo.last("send_report")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "email=owner@cafe.example,accounts@cafe.example",
                "report_type=sales", "start_date=2026-12-01", "end_date=2026-12-15"}));
        QTRY_VERIFY(!topDialog());
        QVERIFY(w.hook.messages.contains(u"Report sent"_qs));
        // A depth of zero after at least one showing means that the progress was taken down again.
        QCOMPARE(w.hook.progressDepth, 0);
        QVERIFY(w.hook.progressShown >= 1);
    }

    void aRefusedFieldSaysWhyAndSendsNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "empty_email";
        // This address has an at sign but no dot, the next one a dot but no at sign. Either fault
        // alone must be refused.
        QTest::newRow("no dot") << "a@b"
                                << "invalid_email";
        QTest::newRow("no at") << "owner.cafe"
                               << "invalid_email";
    }
    void aRefusedFieldSaysWhyAndSendsNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        EmailWindow w;
        SendEmailDialog *d = w.openDialog({});
        QVERIFY(d);
        QVERIFY(d->rows().isEmpty());
        // For the empty case this types nothing, so the field is sent untouched.
        w.type(typed);
        w.send();
        settle();
        // The data holds translation keys, which are looked up here. The refusal shows twice: the
        // reason at the field, and a general message that one address is needed.
        QCOMPARE(d->field()->error(), tr_(message.toLatin1().constData()));
        QCOMPARE(w.hook.messages, QStringList({tr_("min_1_email")}));
        QCOMPARE(w.bo.count("send_report"), 0);
        QVERIFY(topDialog());
    }

    void aValidFieldIsSentUnchanged()
    {
        EmailWindow w;
        w.bo.setReply("send_report", Reply::json({{"success", 1}, {"message", "Queued"}}));
        SendEmailDialog *d = w.openDialog({});
        QVERIFY(d);
        // Typed without a space at the end, so it stays in the field and no row is made. With no
        // rows the field itself is sent, capitals included.
        w.type(u"Chef@Cafe.example"_qs);
        w.send();
        QTRY_COMPARE(w.bo.count("send_report"), 1);
        QCOMPARE(QString::fromStdString(w.bo.last("send_report")->field("email")), u"Chef@Cafe.example"_qs);
        QTRY_VERIFY(!topDialog());
        QVERIFY(w.hook.messages.contains(u"Queued"_qs));
    }

    void anAddressTypedWithASpaceBecomesARow()
    {
        EmailWindow w;
        w.bo.setReply("send_report", Reply::json({{"success", 1}}));
        SendEmailDialog *d = w.openDialog({});
        QVERIFY(d);
        // The trailing space turns the text into a row and empties the field. The space itself
        // stays part of the address.
        w.type(u"chef@cafe.example "_qs);
        QCOMPARE(rowTexts(d), QStringList({"chef@cafe.example "}));
        QCOMPARE(d->rows().size(), 1);
        QCOMPARE(d->field()->text(), QString());
        // The same address again stays in the field.
        w.type(u"chef@cafe.example "_qs);
        QCOMPARE(rowTexts(d), QStringList({"chef@cafe.example "}));
        QCOMPARE(d->field()->text(), u"chef@cafe.example "_qs);
        // What is left in the field is not sent while there are rows; the row keeps its space.
        w.send();
        QTRY_COMPARE(w.bo.count("send_report"), 1);
        QCOMPARE(QString::fromStdString(w.bo.last("send_report")->field("email")), u"chef@cafe.example "_qs);
        // A map with neither text closes quietly.
        QTRY_VERIFY(!topDialog());
        QVERIFY(w.hook.messages.isEmpty());
    }

    void removingEveryRowValidatesTheFieldAgain()
    {
        EmailWindow w;
        SendEmailDialog *d = w.openDialog(u"owner@cafe.example,accounts@cafe.example"_qs);
        QVERIFY(d);
        // Index 0 is used twice, because after the first removal the second address moves up to
        // it.
        tapThroughWindow(d->removeButtons().at(0));
        QTRY_COMPARE(rowTexts(d), QStringList({"accounts@cafe.example"}));
        // Waits for the buttons to follow the state, so that the next tap hits the row that is
        // left and not the one just removed.
        QTRY_COMPARE(d->removeButtons().size(), 1);
        tapThroughWindow(d->removeButtons().at(0));
        QTRY_VERIFY(rowTexts(d).isEmpty());
        w.send();
        settle();
        QCOMPARE(d->field()->error(), tr_("empty_email"));
        QCOMPARE(w.hook.messages, QStringList({tr_("min_1_email")}));
        QCOMPARE(w.bo.count("send_report"), 0);
    }

    void periodFieldsAreSentOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("type");
        // The number picks the period the test builds: 0 leaves it empty, 1 sets year, month and
        // day, 2 sets the date range.
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("item stock") << "item_stock_report" << 0 << QStringList();
        QTest::newRow("month and weekday")
            << "month_day" << 1 << QStringList({"year=2026", "month=December", "day=all"});
        QTest::newRow("a date range") << "cat_item" << 2
                                      << QStringList({"start_date=2026-12-01", "end_date=2026-12-15"});
    }
    void periodFieldsAreSentOnlyWhenGiven()
    {
        QFETCH(QString, type);
        QFETCH(int, period);
        QFETCH(QStringList, sent);
        adminAPI::ReportPeriod p;
        if (period == 1) {
            p.year = u"2026"_qs;
            p.month = u"December"_qs;
            p.day = u"all"_qs;
        } else if (period == 2) {
            p = dates();
        }
        EmailWindow w;
        w.bo.setReply("send_report", Reply::json({{"success", 1}}));
        QVERIFY(w.openDialog(u"owner@cafe.example"_qs, type, p));
        w.send();
        QTRY_COMPARE(w.bo.count("send_report"), 1);
        const QStringList fields = formFields(*w.bo.last("send_report"));
        // The first four fields go out whatever the period is. What follows them is the period
        // alone, which for item stock is nothing.
        QCOMPARE(fields.mid(0, 4),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "email=owner@cafe.example", "report_type=" + type}));
        QCOMPARE(fields.mid(4), sent);
    }

    void howTheReplyEndsTheDialog_data()
    {
        // The number picks the answer to the request: 0 cuts the network, 1 fails with status 502,
        // 2 refuses with a message and 3 answers with a list instead of a map.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::newRow("no network") << 0 << true << tr_("api_no_net_msg");
        QTest::newRow("failure") << 1 << true << tr_("api_catch_error_msg");
        QTest::newRow("a message") << 2 << true << "No report for these days";
        // A list carries no text to show, so the dialog stays open and stays silent.
        QTest::newRow("a list") << 3 << false << "";
    }
    void howTheReplyEndsTheDialog()
    {
        QFETCH(int, kind);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        EmailWindow w;
        if (kind == 1)
            w.bo.setReply("send_report", Reply::raw("<html>down</html>", "text/html", 502));
        else if (kind == 2)
            w.bo.setReply("send_report", Reply::json({{"success", 0}, {"message", "No report for these days"}}));
        else if (kind == 3)
            w.bo.setReply("send_report", Reply::json(Json::array({"queued"})));
        SendEmailDialog *d = w.openDialog(u"owner@cafe.example"_qs);
        QVERIFY(d);
        // Cut only after the dialog is open, so that it is the sending that fails.
        if (kind == 0)
            w.env.reachability->connected = false;
        w.send();
        // Progress shown once and gone again marks the end of the request. For the list reply
        // nothing else changes that a test could wait for.
        QTRY_VERIFY(w.hook.progressShown == 1 && w.hook.progressDepth == 0);
        if (closes) {
            QTRY_VERIFY(!topDialog());
            QCOMPARE(w.hook.messages, QStringList({message}));
        } else {
            // Gives a wrong closing or a late message the time to show up before both are ruled
            // out.
            settle();
            QVERIFY(topDialog());
            QVERIFY(w.hook.messages.isEmpty());
        }
    }
};

TAVIKORN_TEST_MAIN(TestSendEmailDialog)
#include "tst_sendemaildialog.moc"
