/*
 * Builds the low-stock dialog from small JSON lists and checks what it shows: which sections
 * appear and in what order, on which side the text stands and how wide the columns are. The
 * helpers turn the dialog's widgets into plain strings, so that a whole list can be compared with
 * one QStringList. Other tests measure the shown widgets, and the last one opens the dialog as an
 * alert over a host window and closes it by a tap. The application's layout direction is shared by
 * all the tests, so it is set back after each of them.
 */
#include "LowStockRows.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "inventory/LowStockDialog.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>

namespace {

// A label's text without the reading-direction mark it starts with.
QString shownText(const QLabel *l)
{
    QString t = l->text();
    // At most one mark goes, and only from the front; a mark anywhere else would still show as a
    // difference.
    if (t.startsWith(QChar(0x200E)) || t.startsWith(QChar(0x200F)))
        t.remove(0, 1);
    return t;
}

// Takes labels at any depth, in the order of the object tree and not by their place on screen, so
// expected texts depend on how a row builds its labels.
QStringList labelTexts(const QWidget *w)
{
    QStringList out;
    for (const QLabel *l : w->findChildren<QLabel *>())
        out << shownText(l);
    return out;
}

// The list's parts from the top: "heading: <text>", "divider", "low: <texts>", "expiry: <texts>".
QStringList listParts(const LowStockDialog &dialog)
{
    QStringList out;
    QLayout *list = dialog.findChild<QScrollArea *>()->widget()->layout();
    for (int i = 0; i < list->count(); ++i) {
        QWidget *w = list->itemAt(i)->widget();
        if (!w)
            continue;
        // A QLabel is a QFrame too, and a row may be one, so only a frame of shape HLine counts as
        // a divider. What is left is a row, told apart by its labels: exactly two, as in
        // Tiramisu|2, make it a low-stock row.
        if (auto *label = qobject_cast<QLabel *>(w))
            out << u"heading: "_qs + shownText(label);
        else if (auto *frame = qobject_cast<QFrame *>(w); frame && frame->frameShape() == QFrame::HLine)
            out << u"divider"_qs;
        else
            out << (labelTexts(w).size() == 2 ? u"low: "_qs : u"expiry: "_qs) + labelTexts(w).join(u'|');
    }
    return out;
}

} // namespace

class TestLowStockDialog : public QObject
{
    Q_OBJECT

private slots:
    // The direction belongs to the whole application; a right-to-left case would otherwise carry
    // over into the next test.
    void cleanup() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    // Stock lines start on the screen's reading side, also when the item's name is in another script.
    void linesFollowTheScreenDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        QTest::newRow("Latin name, left to right") << int(Qt::LeftToRight) << "Tea" << -1;
        QTest::newRow("Arabic name, left to right") << int(Qt::LeftToRight) << QString::fromUtf8("شاي") << -1;
        QTest::newRow("Latin name, right to left") << int(Qt::RightToLeft) << "Tea" << 1;
        QTest::newRow("Arabic name, right to left") << int(Qt::RightToLeft) << QString::fromUtf8("شاي") << 1;
    }
    void linesFollowTheScreenDirection()
    {
        QFETCH(int, direction);
        QFETCH(QString, name);
        QFETCH(int, side);
        TestEnv env;
        QGuiApplication::setLayoutDirection(Qt::LayoutDirection(direction));
        const Json low = Json::array({{{"dish_name", name.toStdString()}, {"in_stock", "2"}}});
        const Json expiry = Json::array({{{"item_name", name.toStdString()}, {"unit", "kg"}}});
        LowStockDialog dialog(low, expiry);
        dialog.resize(900, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
        int rows = 0;
        for (QLabel *l : labels) {
            // Contains and not equality, because the text may start with a direction mark.
            // Headings and quantities are passed over.
            if (!l->text().contains(name))
                continue;
            ++rows;
            QCOMPARE(inkSide(l), side);
        }
        // One low-stock and one expiry label; without this count the loop would also pass when it
        // found no label.
        QCOMPARE(rows, 2);
    }

    // Each list shows under its heading only when it has rows; a divider under the heading and
    // under every row.
    void sectionsOnlyWithRows_data()
    {
        QTest::addColumn<Json>("low");
        QTest::addColumn<Json>("expiry");
        QTest::addColumn<QStringList>("parts");
        const QString expiring = u"expiry: Fresh Cream|"_qs + tr_("expiring_in_days") + u": 2 "_qs + tr_("txt_days")
            + u'|' + tr_("txt_added") + u" :10l|"_qs + tr_("remaining") + u" :3l|"_qs + tr_("txt_mfg")
            + u":2026-12-10|"_qs + tr_("txt_exp") + u":2026-12-17"_qs;
        const QString expiryHeading = u"heading: "_qs + tr_("expiry_stock_list");
        const QString lowHeading = u"heading: "_qs + tr_("low_stock");
        // The Paneer text is made from a copy of the Fresh Cream one, since replace changes its
        // string in place. The search for ": 2 " with its blanks leaves the years in the dates
        // alone.
        QTest::newRow("expiry rows only")
            << Json::array() << Json::array({expiryRow("Fresh Cream", "2"), expiryRow("Paneer", "5")})
            << QStringList {expiryHeading, "divider", expiring, "divider",
                   QString(expiring).replace(u"Fresh Cream"_qs, u"Paneer"_qs).replace(u": 2 "_qs, u": 5 "_qs),
                   "divider"};
        QTest::newRow("low stock only") << Json::array({lowRow("Tiramisu", "2")}) << Json::array()
                                        << QStringList {lowHeading, "divider", "low: Tiramisu|2", "divider"};
        QTest::newRow("both") << Json::array({lowRow("Tiramisu", "2")}) << Json::array({expiryRow("Fresh Cream", "2")})
                              << QStringList {lowHeading, "divider", "low: Tiramisu|2", "divider", expiryHeading,
                                     "divider", expiring, "divider"};
        // An object and a null are no lists, so both sections stay away, headings included.
        QTest::newRow("not lists") << Json::object() << Json() << QStringList {};
    }
    void sectionsOnlyWithRows()
    {
        QFETCH(Json, low);
        QFETCH(Json, expiry);
        TestEnv env;
        LowStockDialog dialog(low, expiry);
        // The dialog is never shown here: its parts are in the layout once it is constructed.
        QTEST(listParts(dialog), "parts");
    }

    // The dish name at the row's start, its stock at the end; the three expiry columns equal.
    void rowsLaidOut()
    {
        TestEnv env;
        LowStockDialog dialog(
            Json::array({lowRow("Tiramisu", "2")}), Json::array({expiryRow("Fresh Cream with a long name", "2")}));
        dialog.resize(900, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto labelOf = [&](const QString &text) {
            for (QLabel *l : dialog.findChildren<QLabel *>())
                if (shownText(l) == text)
                    return l;
            return static_cast<QLabel *>(nullptr);
        };
        QLabel *name = labelOf("Tiramisu");
        QLabel *stock = labelOf("2");
        QVERIFY(name && stock);
        // mapTo gives the label's left edge in the dialog's coordinates: at a width of 900 the
        // stock starts beyond 450 and the name before 225.
        QVERIFY(stock->mapTo(&dialog, QPoint()).x() > dialog.width() / 2);
        QVERIFY(name->mapTo(&dialog, QPoint()).x() < dialog.width() / 4);
        QLabel *item = labelOf("Fresh Cream with a long name");
        QVERIFY(item);
        QList<int> widths;
        // The label's parent is its column and the parent above holds all three; the cast drops
        // the layout, which is a child object as well.
        for (QObject *column : item->parentWidget()->parentWidget()->children())
            if (auto *w = qobject_cast<QWidget *>(column))
                widths << w->width();
        QCOMPARE(widths.size(), 3);
        QVERIFY2(qAbs(widths.first() - widths.last()) <= 1 && qAbs(widths.first() - widths.at(1)) <= 1,
            qPrintable(QString::number(widths.first())));
    }

    // Skip, upper-cased, closes the alert with no result.
    void skipCloses()
    {
        TestEnv env;
        QWidget host;
        host.resize(1024, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto task = velkoAlert::openAlertDialog(
            &host, new LowStockDialog(Json::array({lowRow("Tiramisu", "2")}), Json::array()));
        QVERIFY(topDialog());
        auto *dialog = qobject_cast<LowStockDialog *>(topDialog()->part());
        QVERIFY(dialog);
        auto *skip = dialog->findChild<QPushButton *>("lowStockSkip");
        QVERIFY(skip);
        QCOMPARE(skip->text(), tr_("btn_skip").toUpper());
        // Between half and 70% of the host's 1024, with a pixel for rounding: 511 to 717.
        QVERIFY(dialog->width() >= int(1024 * 0.5) - 1 && dialog->width() <= int(1024 * 0.7) + 1);
        tapThroughWindow(skip);
        QVERIFY(!runTask(std::move(task)));
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestLowStockDialog)
#include "tst_lowstockdialog.moc"
