/*
 * Opens the real form pages in a window and checks that validation messages do not shift the
 * fields, and that phone fields keep only digits. FormWindow brings up a route, runLayouts lets
 * pending layout work finish, and editorPlaces takes the positions that are compared before and
 * after. Layouts must be run before each measurement, or stale positions would be compared.
 */
#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>

namespace {

struct FormWindow : RouteWindow {
    bool open(const QString &route)
    {
        // The result is held back until the route has been pushed and settled, so callers can
        // check it and use the current page at once.
        const bool shown = show(QSize(1280, 800));
        nav.pushNamed(route);
        env.clock->advance(20);
        settle();
        return shown;
    }
};

// Where each field's box sits in the window.
QList<QRect> editorPlaces(QWidget *page)
{
    QList<QRect> out;
    // Positions are taken relative to the window, so a shift of a parent widget shows up as well
    // as one of the field itself. Hidden boxes are skipped.
    for (QWidget *w : page->findChildren<QWidget *>(QStringLiteral("velkoFieldBox")))
        if (w->isVisible())
            out.append(QRect(w->mapTo(page->window(), QPoint(0, 0)), w->size()));
    return out;
}

void runLayouts()
{
    // Handling one layout request can post another, for instance to a parent, so a single pass may
    // not be enough.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestFieldsInPlace : public QObject
{
    Q_OBJECT

private slots:
    // Every form: the messages of an empty submit appear under the fields and go again as the
    // fields are filled, and no field moves meanwhile.
    void messagesDoNotMoveFields_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : {"Login", "DeviceCodeLogin", "SignUp", "Quote", "Profile", "ChangePassword"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void messagesDoNotMoveFields()
    {
        QFETCH(QString, route);
        FormWindow w;
        QVERIFY(w.open(route));
        QWidget *page = w.nav.currentPage();
        runLayouts();
        const QList<QRect> before = editorPlaces(page);
        // Without this, a page with no visible boxes would compare two empty lists and pass.
        QVERIFY(before.size() >= 1);
        QList<VelkoForm *> forms = page->findChildren<VelkoForm *>();
        QVERIFY(!forms.isEmpty());
        bool refused = false;
        // validate() stands on the left of || so that it runs for each form. The other way round,
        // the first refusal would skip the remaining forms and their messages would not appear.
        for (VelkoForm *f : forms)
            refused = !f->validate() || refused;
        QVERIFY(refused);
        runLayouts();
        QCOMPARE(editorPlaces(page), before);
        // Filling the first field takes its message away.
        auto *first = page->findChildren<QLineEdit *>().value(0);
        QVERIFY(first);
        QTest::keyClicks(first, "abc123");
        runLayouts();
        QCOMPARE(editorPlaces(page), before);
    }

    // A click aimed at a field while its neighbour's message goes lands on that field.
    void clickAfterAMessageGoes()
    {
        FormWindow w;
        QVERIFY(w.open("SignUp"));
        QWidget *page = w.nav.currentPage();
        auto fields = page->findChildren<VelkoTextField *>();
        QVERIFY(fields.size() >= 3);
        for (VelkoForm *f : page->findChildren<VelkoForm *>())
            f->validate();
        runLayouts();
        // Near the foot of the second field's box, as the user sees it now.
        QLineEdit *second = fields.at(1)->lineEdit();
        // The point is fixed before typing, 3 pixels above the lower edge of the line edit, so
        // even a small upward shift of the field would make the click miss.
        const QPoint aim = second->mapTo(&w.window, QPoint(second->width() / 2, second->height() - 3));
        QTest::keyClicks(fields.at(0)->lineEdit(), "Cafe");
        runLayouts();
        // The click goes to the window, not to the widget, so it lands on whatever lies at that
        // point now.
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, aim);
        QTRY_COMPARE(QApplication::focusWidget(), second);
    }

    // Phone numbers are digits: letters, signs and blanks typed or pasted are dropped.
    void phoneFieldsTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("label");
        QTest::newRow("sign-up") << "SignUp"
                                 << "txt_phone_number";
        QTest::newRow("quote") << "Quote"
                               << "txt_phone_number";
        QTest::newRow("profile") << "Profile"
                                 << "outlet_number";
    }
    void phoneFieldsTakeDigitsOnly()
    {
        QFETCH(QString, route);
        QFETCH(QString, label);
        FormWindow w;
        QVERIFY(w.open(route));
        VelkoTextField *phone = nullptr;
        // The field is found by its input hint, which also proves that the hint is set. With
        // several matches the last one is used.
        for (VelkoTextField *f : w.nav.currentPage()->findChildren<VelkoTextField *>())
            if (f->lineEdit() && f->lineEdit()->inputMethodHints().testFlag(Qt::ImhDialableCharactersOnly))
                phone = f;
        QVERIFY(phone);
        // A page may open with a number already filled in, which would mix with the typed digits.
        phone->lineEdit()->clear();
        QTest::keyClicks(phone->lineEdit(), "98a7 6-5");
        QCOMPARE(phone->text(), QStringLiteral("98765"));
        // insert() puts the whole text in at the cursor, as a paste does. Of "+91 (0)" only 910
        // remains, and it follows the 98765 already there.
        phone->lineEdit()->insert(QStringLiteral("+91 (0)"));
        QCOMPARE(phone->text(), QStringLiteral("98765910"));
    }

    void phoneDialogTakesDigitsOnly()
    {
        FormWindow w;
        QVERIFY(w.open("Login"));
        auto *dialog = new PhoneDialog(QString(), &w.window);
        // The task is kept in a variable so the dialog stays open while the test types; it is run
        // to its end after the dismissal.
        auto task = velkoAlert::openAlertDialog(&w.window, dialog);
        auto *field = dialog->findChild<VelkoTextField *>();
        QVERIFY(field);
        QTest::keyClicks(field->lineEdit(), "+4 4x2");
        QCOMPARE(field->text(), QStringLiteral("442"));
        topDialog()->dismiss();
        runTask(std::move(task));
    }
};

TAVIKORN_TEST_MAIN(TestFieldsInPlace)
#include "tst_fieldsinplace.moc"
