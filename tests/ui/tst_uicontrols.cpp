#include "FakeClock.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/alerts/ListDialog.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/WrapLabel.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoBtn.h"
#include "ui/controls/velkoCustom.h"
#include "ui/controls/velkoOrder.h"
#include "ui/fields/VelkoPwd.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/SnackbarHost.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/WidgetUiHook.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {
// The shared parts that show a text from the cashier or the service.
enum SharedPart { AlertTitle, AlertMessage, Snackbar, BarTitle, FieldLabel, ChoiceChip, TotalRow };
} // namespace

class TestUiControls : public QObject, public ScreenFixture
{
    Q_OBJECT

    // `part` at the top of a column `width` wide on the screen.
    void inColumn(QWidget *part, int width)
    {
        auto *box = new QWidget;
        box->setFixedWidth(width);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(part);
        l->addStretch(1);
        screen->layout()->addWidget(box);
    }

private slots:
    void init() { QVERIFY(setUp(ScreenColumn)); }
    void cleanup() { tearDown(); }

    // A bar's title starts at the bar's leading edge, past the close box when that leads, in
    // both directions and whatever script the title is in.
    void barTitleStartsAtTheLeadingEdge_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<bool>("closeLeads");
        QTest::newRow("page bar, left to right") << false << false;
        QTest::newRow("page bar, right to left") << true << false;
        QTest::newRow("closing bar, left to right") << false << true;
        QTest::newRow("closing bar, right to left") << true << true;
    }
    void barTitleStartsAtTheLeadingEdge()
    {
        QFETCH(bool, rtl);
        QFETCH(bool, closeLeads);
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        screen->setLayoutDirection(QGuiApplication::layoutDirection());
        QWidget *bar = closeLeads ? velkoAppBar::closingBar(QStringLiteral("Tavikorn"), screen.get(), [] {})
                                  : velkoAppBar::velkoAP(QStringLiteral("Tavikorn"), screen.get());
        screen->layout()->addWidget(bar);
        settle();
        auto *title = bar->findChild<QLabel *>(QStringLiteral("velkoAppBarTitle"));
        QWidget *close = bar->findChild<QToolButton *>(QStringLiteral("velkoClose"));
        QVERIFY(title && close);
        const auto [first, last] = lightColumns(bar->grab().toImage(), title->geometry());
        QVERIFY(last > first);
        // The edge the title starts from: the bar's own, or the close box's far side.
        const int start = rtl ? (closeLeads ? close->geometry().left() : bar->width()) - last
                              : first - (closeLeads ? close->geometry().right() : 0);
        QVERIFY2(start > 0 && start < 30, qPrintable(QString::number(start)));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Under the pointer a bar's action keeps its white icon visible: no light panel behind it.
    void barActionsStayVisibleUnderThePointer()
    {
        QToolButton *scan = velkoAppBar::barAction(VelkoIcons::Search, QStringLiteral("scan"), [] {});
        QWidget *bar = velkoAppBar::backBar(QStringLiteral("Stock"), screen.get(), [] {}, {scan});
        screen->layout()->addWidget(bar);
        settle();
        QTest::mouseMove(scan, scan->rect().center());
        QTRY_VERIFY(scan->underMouse());
        settle();
        const int light = lightPixels(scan);
        QVERIFY2(light * 2 < scan->width() * scan->height(), qPrintable(QString::number(light)));
    }

    void buttonsWithoutAnAction()
    {
        auto *main = new VelkoButton(QStringLiteral("Pay"));
        auto *grey = new VelkoGRAYButton(QStringLiteral("No"), {});
        auto *red = new VelkoButtonRed(QStringLiteral("Cancel"), {});
        auto *orange = new VelkoButtonOrange(QStringLiteral("Hold"), {});
        for (QWidget *w : std::initializer_list<QWidget *> {main, grey, red, orange})
            screen->layout()->addWidget(w);
        QCOMPARE(main->fill().rgba(), ColorHelper::MEDIUMGREY);
        QCOMPARE(grey->fill().rgba(), ColorHelper::GRAYCLR);
        QCOMPARE(red->fill().rgba(), ColorHelper::DARKREDCLR);
        QCOMPARE(orange->fill().rgba(), ColorHelper::ORANGE);
        for (VelkoFilledButton *b : {static_cast<VelkoFilledButton *>(main), static_cast<VelkoFilledButton *>(grey),
                 static_cast<VelkoFilledButton *>(red)})
            tapThroughWindow(b); // nothing to run, nothing breaks
        int runs = 0;
        auto *live = new VelkoButton(
            QStringLiteral("Pay"), [&] { ++runs; }, 0, nullptr, true, true);
        screen->layout()->addWidget(live);
        QCOMPARE(live->fill().rgba(), ColorHelper::BTNBGCLR);
        QVERIFY(live->minimumSizeHint().height() >= 50);
        tapThroughWindow(live);
        QCOMPARE(runs, 1);
    }

    // A label wider than its column wraps and the button grows for it; a short one keeps the least height.
    void buttonLabelWrapsInANarrowColumn_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("taller");
        const QString longText = QStringLiteral("Any query or questions? Write to us, we would love to hear from you.");
        QTest::newRow("short, narrow") << "Hold" << 200 << false;
        QTest::newRow("long, wide") << longText << 900 << false;
        QTest::newRow("long, narrow") << longText << 300 << true;
        QTest::newRow("long, very narrow") << longText << 140 << true;
    }
    void buttonLabelWrapsInANarrowColumn()
    {
        QFETCH(QString, label);
        QFETCH(int, column);
        QFETCH(bool, taller);
        auto *button = new VelkoButtonOrange(label, {});
        inColumn(button, column);
        QTRY_COMPARE(button->width(), column);
        QTRY_COMPARE(button->height(), button->heightForWidth(column));
        QCOMPARE(button->height() > 50, taller);
        const QFontMetrics fm(button->font());
        const QRect needed = fm.boundingRect(QRect(0, 0, column - 24, 10000), Qt::AlignCenter | Qt::TextWordWrap, label);
        QVERIFY(needed.width() <= column - 24);
        QVERIFY(needed.height() <= button->height());
        QCOMPARE(button->text(), label);
    }

    // The painted main button takes the styled one's height in a column, its fill, its wrapping and its tap.
    void aPaintedButtonMatchesTheStyledOne_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("column");
        QTest::newRow("short") << "Served" << 200;
        QTest::newRow("long, narrow") << "Any query or questions? Write to us, we would love to hear from you." << 300;
    }
    void aPaintedButtonMatchesTheStyledOne()
    {
        QFETCH(QString, label);
        QFETCH(int, column);
        int runs = 0;
        auto *styled = new VelkoButton(label, [] {});
        auto *painted = VelkoButton::painted(
            label, [&] { ++runs; }, nullptr);
        inColumn(styled, column);
        inColumn(painted, column);
        QTRY_COMPARE(painted->width(), column);
        QTRY_COMPARE(styled->width(), column);
        QCOMPARE(painted->heightForWidth(column), styled->heightForWidth(column));
        QTRY_COMPARE(painted->height(), styled->height());
        QCOMPARE(painted->fill().rgba(), ColorHelper::BTNBGCLR);
        QCOMPARE(painted->grab().toImage().pixelColor(2, 2).rgba(), ColorHelper::BTNBGCLR);
        QCOMPARE(painted->grab().toImage().pixelColor(2, 2), styled->grab().toImage().pixelColor(2, 2));
        QCOMPARE(painted->text(), label);
        tapThroughWindow(painted);
        QCOMPARE(runs, 1);
    }

    // Names, notes and messages reach the shared parts from the cashier or the service: each part
    // shows them as typed, markup and all.
    void sharedPartsShowTextAsTyped_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("alert title") << int(AlertTitle);
        QTest::newRow("alert message") << int(AlertMessage);
        QTest::newRow("snackbar") << int(Snackbar);
        QTest::newRow("bar title") << int(BarTitle);
        QTest::newRow("field label") << int(FieldLabel);
        QTest::newRow("choice chip") << int(ChoiceChip);
        QTest::newRow("total row") << int(TotalRow);
    }
    void sharedPartsShowTextAsTyped()
    {
        QFETCH(int, part);
        const QString text = QStringLiteral("Deposit <i>slip</i>");
        QWidget *shown = nullptr;
        switch (SharedPart(part)) {
        case AlertTitle:
            shown = AlertParts::title(text);
            break;
        case AlertMessage:
            shown = AlertParts::message(text);
            break;
        case Snackbar:
            SnackbarHost::of(screen.get())->showSnackBar(VelkoAlert::showToast(text));
            shown = SnackbarHost::of(screen.get());
            break;
        case BarTitle:
            shown = velkoAppBar::velkoAP(text, screen.get());
            break;
        case FieldLabel:
            shown = new VelkoTextField(text);
            break;
        case ChoiceChip:
            shown = velkoCustom::chipNewUI(text, false, screen.get(), {});
            break;
        case TotalRow:
            shown = velkoOrder::calRow(text, QStringLiteral("10.00"));
            break;
        }
        QVERIFY(shown);
        if (part != Snackbar)
            screen->layout()->addWidget(shown);
        QStringList texts;
        for (const QLabel *l : shown->findChildren<QLabel *>())
            texts << l->text();
        if (auto *l = qobject_cast<QLabel *>(shown))
            texts << l->text();
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
        QCOMPARE(drawnAsMarkup(shown), QStringList());
    }

    // A name wraps at its blanks and, where one word is wider than the label, inside it: the
    // label never asks for more than its column, is as tall as its lines, and shows every line.
    // A word of a few letters is never broken; a long one asks for no more than ten letters.
    void aWrapLabelBreaksOnlyAWordTooLong_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("lines"); // 0: as many as the letters W take at that width
        QTest::newRow("short name, wide column") << u"Soup of the day"_qs << 400 << 1;
        QTest::newRow("one word of 100 letters") << QString(100, u'W') << 300 << 0;
        QTest::newRow("two long words") << QString(30, u'W') + u' ' + QString(60, u'W') << 300 << 0;
        QTest::newRow("lines of its own") << u"Soup\nof the\nday"_qs << 400 << 3;
    }
    void aWrapLabelBreaksOnlyAWordTooLong()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, lines);
        auto *label = new WrapLabel(text);
        label->setFont(ColorHelper::font(18));
        inColumn(label, column);
        QTRY_COMPARE(label->width(), column);
        QTRY_COMPARE(label->height(), label->heightForWidth(column));
        const QFontMetrics fm(label->font());
        if (lines == 0) {
            // The W's of each word fill whole lines, the rest of a word starts its own.
            const int perLine = column / fm.horizontalAdvance(u'W');
            for (const QString &word : text.split(u' '))
                lines += (int(word.size()) + perLine - 1) / perLine;
        }
        QVERIFY(label->height() >= lines * fm.height());
        QVERIFY(label->height() < (lines + 1) * fm.height());
        // Every line is drawn: bands of ink one above the other.
        const QImage img = label->grab().toImage();
        const QColor bg = img.pixelColor(0, 0);
        int bands = 0;
        bool inked = false;
        for (int y = 0; y < img.height(); ++y) {
            bool row = false;
            for (int x = 0; x < img.width() && !row; ++x)
                row = img.pixelColor(x, y) != bg;
            bands += row && !inked ? 1 : 0;
            inked = row;
        }
        QCOMPARE(bands, lines);
        QCOMPARE(label->text(), text);
        // A short word is kept whole; a long one gives way to the column.
        int widest = 0;
        for (const QString &word : text.split(QRegularExpression(u"\\s+"_qs)))
            widest = std::max(widest, fm.horizontalAdvance(word));
        const int least = label->minimumSizeHint().width();
        QVERIFY(least >= std::min(widest, 10 * fm.averageCharWidth()));
        QVERIFY(least <= 10 * fm.averageCharWidth() + 2);
    }

    // A choice chip asks for its label on one line; in a narrower column the label takes a
    // second line and the chip grows for it.
    void chipLabelWrapsToTwoLines_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("lines");
        QTest::newRow("wide") << 600 << 1;
        QTest::newRow("narrow") << 150 << 2;
    }
    void chipLabelWrapsToTwoLines()
    {
        QFETCH(int, column);
        QFETCH(int, lines);
        auto *box = new QWidget;
        box->setFixedWidth(column);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        QWidget *chip = velkoCustom::chipNewUI(QStringLiteral("Sun-dried Tomatoes 45.00"), false, screen.get(), {});
        l->addWidget(chip, 0, Qt::AlignLeading);
        l->addStretch(1);
        screen->layout()->addWidget(box);
        auto *label = chip->findChildren<QLabel *>().last();
        QTRY_VERIFY(label->isVisible() && label->width() > 0);
        settle();
        QVERIFY(chip->width() <= column);
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
            qPrintable(QStringLiteral("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        QCOMPARE(label->heightForWidth(label->width()) / QFontMetrics(label->font()).lineSpacing(), lines);
    }

    // The barrier dims the host as it looks, and follows it when it repaints underneath; it is
    // never the barrier colour over black.
    void barrierShowsTheHostBehindIt()
    {
        const auto dimmed = [](QColor under) {
            const QColor b = ColorHelper::theme().barrier();
            const double a = b.alphaF();
            return QColor(int(b.red() * a + under.red() * (1 - a)), int(b.green() * a + under.green() * (1 - a)),
                int(b.blue() * a + under.blue() * (1 - a)));
        };
        const auto near = [](QColor x, QColor y) {
            return qAbs(x.red() - y.red()) <= 2 && qAbs(x.green() - y.green()) <= 2 && qAbs(x.blue() - y.blue()) <= 2;
        };
        screen->setStyleSheet("background:#ff0000;");
        settle();
        auto *d = new VelkoDialog(screen.get(), new QLabel("x"), VelkoDialog::Alert, true);
        d->open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QColor seen = d->grab().toImage().pixelColor(3, 3);
        QVERIFY2(near(seen, dimmed(Qt::red)), qPrintable(seen.name()));
        screen->setStyleSheet("background:#0000ff;");
        QTRY_VERIFY2(near(seen = d->grab().toImage().pixelColor(3, 3), dimmed(Qt::blue)), qPrintable(seen.name()));
        d->dismiss();
    }

    void dropDownOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("opens");
        QTest::newRow("space") << int(Qt::Key_Space) << 1;
        QTest::newRow("down") << int(Qt::Key_Down) << 1;
        QTest::newRow("F4") << int(Qt::Key_F4) << 1;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0;
        QTest::newRow("enter, left to the form") << int(Qt::Key_Return) << 0;
    }
    void dropDownOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, opens);
        int opened = 0;
        VelkoTextController ctrl;
        auto *drop = new velkoDropDown("Country", &ctrl, [&] { ++opened; }, {});
        screen->layout()->addWidget(drop);
        drop->lineEdit()->setFocus();
        QTRY_VERIFY(drop->lineEdit()->hasFocus());
        QTest::keyClick(drop->lineEdit(), Qt::Key(key));
        QCOMPARE(opened, opens);
        QTest::mouseClick(drop->lineEdit(), Qt::LeftButton);
        QCOMPARE(opened, opens + 1);
        QCOMPARE(drop->lineEdit()->text(), QString());
    }

    void disabledCheckBoxLooksGreyButStillRuns()
    {
        int runs = 0;
        auto *box = new VelkoCheckBox(true, false, true, QStringLiteral("Extra cheese"), 18, [&] { ++runs; });
        screen->layout()->addWidget(box);
        QCOMPARE(box->markColor().rgba(), ColorHelper::MEDIUMGREY);
        QVERIFY(box->font().strikeOut());
        tapThroughWindow(box);
        QCOMPARE(runs, 1);
    }

    void qtyWithoutMinusLeavesAGap()
    {
        int plus = 0;
        auto *q = new VelkoQty(QStringLiteral("2"), [&] { ++plus; });
        screen->layout()->addWidget(q);
        QVERIFY(!q->minusButton());
        QVERIFY(q->plusButton());
        QCOMPARE(q->findChildren<QToolButton *>().size(), 1);
        // The quantity keeps its place: the gap is as wide as a button.
        QCOMPARE(q->layout()->itemAt(0)->widget()->minimumWidth(), q->plusButton()->width());
        tapThroughWindow(q->plusButton());
        QCOMPARE(plus, 1);
    }

    void closeButtonWithOnclickDoesNotCloseTheDialog()
    {
        int clicks = 0;
        auto *part = new QWidget;
        auto *l = new QVBoxLayout(part);
        QWidget *withAction = velkoBtn::velkoCloseBtn(part, [&] { ++clicks; });
        QWidget *plain = velkoBtn::velkoCloseBtn1(part);
        l->addWidget(withAction);
        l->addWidget(plain);
        auto task = velkoAlert::openAlertDialog(screen.get(), part);
        tapThroughWindow(withAction);
        settle();
        QCOMPARE(clicks, 1);
        QVERIFY(topDialog());
        tapThroughWindow(plain);
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    void confirmationAlert_data()
    {
        QTest::addColumn<QString>("yesLabel");
        QTest::addColumn<QString>("noLabel");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("result");
        QTest::newRow("yes") << ""
                             << ""
                             << "yes"
                             << "yes";
        QTest::newRow("no, own labels") << "Print"
                                        << "Skip"
                                        << "no"
                                        << "no";
        QTest::newRow("outside") << ""
                                 << ""
                                 << "outside"
                                 << "<none>";
    }
    void confirmationAlert()
    {
        QFETCH(QString, yesLabel);
        QFETCH(QString, noLabel);
        QFETCH(QString, press);
        QFETCH(QString, result);
        auto *alert
            = new ConfirmationAlert(QString(), QStringLiteral("Print the bill?"), yesLabel, noLabel, screen.get());
        auto task = velkoAlert::openAlertDialog(screen.get(), alert);
        QCOMPARE(alert->yesButton()->text(), yesLabel.isEmpty() ? tr_("txt_yes") : yesLabel);
        QCOMPARE(alert->noButton()->text(), noLabel.isEmpty() ? tr_("txt_no") : noLabel);
        QVERIFY(alert->findChildren<QLabel *>("velkoAlertTitle").isEmpty());
        QVERIFY(alert->findChild<QLabel *>("velkoAlertMessage")->alignment() & Qt::AlignHCenter);
        tapChoice(press, {{"yes", alert->yesButton()}, {"no", alert->noButton()}});
        QCOMPARE(velkoAlert::asText(runTask(std::move(task))).value_or(QStringLiteral("<none>")), result);
    }

    void deleteAlertAndNonDismissibleDialogs()
    {
        auto *del = new DeleteAlert(QStringLiteral("Delete"), QStringLiteral("Sure?"), screen.get());
        auto task = velkoAlert::openAlertDialog(screen.get(), del);
        tapThroughWindow(del->noButton());
        QCOMPARE(velkoAlert::asText(runTask(std::move(task))), std::optional<QString>(QStringLiteral("no")));

        auto *locked = new DeleteAlert(QStringLiteral("Delete"), QStringLiteral("Sure?"), screen.get());
        auto kept = velkoAlert::openAlertDialog(screen.get(), locked, false);
        VelkoDialog *d = topDialog();
        tapThroughWindow(d, QPoint(2, 2));
        QTest::keyClick(d, Qt::Key_Escape);
        settle();
        QVERIFY(d->isVisible());
        tapThroughWindow(locked->yesButton());
        QCOMPARE(velkoAlert::asText(runTask(std::move(kept))), std::optional<QString>(QStringLiteral("yes")));
    }

    void listDialogPicksARowAndAnEmptyOneOnlyDismisses()
    {
        auto *list = new ListDialog({"Cash", "Card", "UPI"}, screen.get());
        auto task = velkoAlert::openAlertDialog(screen.get(), list);
        QListWidget *w = list->list();
        tapThroughWindow(w->viewport(), w->visualItemRect(w->item(1)).center());
        QCOMPARE(velkoAlert::asText(runTask(std::move(task))), std::optional<QString>(QStringLiteral("Card")));

        auto empty = velkoAlert::openAlertDialog(screen.get(), new ListDialog({}, screen.get()));
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QCOMPARE(runTask(std::move(empty)), std::nullopt);
    }

    void customAlertDialogRunsTheCallersActions()
    {
        QStringList ran;
        auto task = VelkoAlert::customAlertDialog(
            QStringLiteral("Exit"), QStringLiteral("Leave?"),
            [&](QWidget *p) {
                ran << "yes";
                VelkoDialog::finish(p, QStringLiteral("exit"));
            },
            [&](QWidget *) { ran << "no"; }, screen.get());
        VelkoDialog *d = topDialog();
        auto buttons = d->part()->findChildren<VelkoFilledButton *>();
        QCOMPARE(buttons.size(), 2);
        tapThroughWindow(buttons.at(0)); // no: does not close by itself
        settle();
        QVERIFY(d->isVisible());
        tapThroughWindow(buttons.at(1));
        QCOMPARE(velkoAlert::asText(runTask(std::move(task))), std::optional<QString>(QStringLiteral("exit")));
        QCOMPARE(ran, (QStringList {"no", "yes"}));
    }

    void noInternetWithoutRetryIsInert()
    {
        auto *inert = new NoInternetDialog;
        screen->layout()->addWidget(inert);
        QCOMPARE(inert->retryButton()->fill().rgba(), ColorHelper::MEDIUMGREY);
        tapThroughWindow(inert->retryButton());
        int retries = 0;
        auto *live = new NoInternetDialog([&] { ++retries; });
        screen->layout()->addWidget(live);
        tapThroughWindow(live->retryButton());
        QCOMPARE(retries, 1);
    }

    // A message never lies over the buttons at the bottom of its page or dialog: a press on Save
    // while it shows reaches Save.
    void snackbarLeavesTheBottomButtonsFree_data()
    {
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<int>("rows"); // rows of buttons stacked at the bottom
        QTest::newRow("page, one row") << false << 1;
        QTest::newRow("page, two rows") << false << 2;
        QTest::newRow("dialog nearly as tall as the window") << true << 1;
    }
    void snackbarLeavesTheBottomButtonsFree()
    {
        QFETCH(bool, inDialog);
        QFETCH(int, rows);
        int saved = 0;
        QWidget *page = screen.get();
        std::optional<QCoro::Task<std::optional<QVariant>>> task;
        if (inDialog) {
            page = new QWidget;
            page->setMinimumSize(400, screen->height() - 80);
            new QVBoxLayout(page);
        }
        auto *column = static_cast<QVBoxLayout *>(page->layout());
        column->addStretch(1);
        QList<VelkoButton *> buttons;
        for (int i = 0; i < rows; ++i) {
            buttons << new VelkoButton(
                QStringLiteral("SAVE %1").arg(i), [&saved] { ++saved; }, 0, nullptr, true, true);
            column->addWidget(buttons.last());
        }
        if (inDialog)
            task.emplace(velkoAlert::openAlertDialog(screen.get(), page));
        settle();
        SnackbarHost *bars = SnackbarHost::of(page);
        bars->showSnackBar(VelkoAlert::showToast(QStringLiteral("Saved, but the bill did not print")));
        QVERIFY(bars->isShowing());
        QWidget *host = bars->parentWidget();
        for (VelkoButton *b : buttons) {
            const QRect button = b->rect().translated(b->mapTo(host, QPoint(0, 0)));
            QVERIFY2(!bars->geometry().intersects(button), qPrintable(b->text()));
        }
        QVERIFY(host->rect().contains(bars->geometry()));
        for (VelkoButton *b : buttons)
            tapThroughWindow(b, QPoint(b->width() / 2, b->height() - 4));
        QCOMPARE(saved, rows);
        if (task) {
            topDialog()->dismiss();
            QCOMPARE(runTask(std::move(*task)), std::nullopt);
        }
    }

    void snackbarInsideADialogShowsOverThatDialog()
    {
        auto *part = new QLabel(QStringLiteral("form"));
        part->setMinimumSize(300, 200);
        auto task = velkoAlert::openAlertDialog(screen.get(), part);
        SnackbarHost::of(part)->showSnackBar(VelkoAlert::showToast(QStringLiteral("Saved")));
        VelkoDialog *d = topDialog();
        QCOMPARE(d->snackbars()->currentText(), QStringLiteral("Saved"));
        QCOMPARE(SnackbarHost::of(screen.get())->currentText(), QString());
        d->dismiss();
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    // A message told just before a dialog opens over it (the bill did not print, then the success
    // page) moves onto that dialog instead of staying hidden under it.
    void snackbarMovesOntoTheDialogThatCoversIt()
    {
        SnackbarHost::of(screen.get())->showSnackBar(VelkoAlert::showToast(QStringLiteral("Not printed")));
        auto *first = new QLabel(QStringLiteral("payment"));
        first->setMinimumSize(300, 200);
        auto firstTask = velkoAlert::openAlertDialog(screen.get(), first);
        VelkoDialog *lower = topDialog();
        QCOMPARE(lower->snackbars()->currentText(), QStringLiteral("Not printed"));
        QCOMPARE(SnackbarHost::of(screen.get())->currentText(), QString());

        lower->snackbars()->showSnackBar(VelkoAlert::showToast(QStringLiteral("Bill not printed")));
        auto *second = new QLabel(QStringLiteral("success"));
        second->setMinimumSize(300, 200);
        auto secondTask = velkoAlert::openAlertDialog(first, second);
        VelkoDialog *upper = topDialog();
        QVERIFY(upper != lower);
        QCOMPARE(upper->snackbars()->currentText(), QStringLiteral("Not printed"));
        QCOMPARE(upper->snackbars()->waiting(), QStringList {QStringLiteral("Bill not printed")});
        QCOMPARE(lower->snackbars()->currentText(), QString());
        QCOMPARE(lower->snackbars()->waiting(), QStringList());

        upper->dismiss();
        QCOMPARE(runTask(std::move(secondTask)), std::nullopt);
        lower->dismiss();
        QCOMPARE(runTask(std::move(firstTask)), std::nullopt);
    }

    // Two failures told at once (the bill, then the kitchen ticket) are both read, one after the
    // other; the same words again add nothing.
    void snackbarsWaitTheirTurn()
    {
        SnackbarHost *host = SnackbarHost::of(screen.get());
        host->showSnackBar(VelkoAlert::showToast(QStringLiteral("Bill not printed")));
        host->showSnackBar(VelkoAlert::showToast(QStringLiteral("KOT not printed")));
        host->showSnackBar(VelkoAlert::showToast(QStringLiteral("KOT not printed")));
        QCOMPARE(host->currentText(), QStringLiteral("Bill not printed"));
        QCOMPARE(host->waiting(), QStringList {QStringLiteral("KOT not printed")});

        // Carried onto a dialog that opens over them, still in their order.
        auto *part = new QLabel(QStringLiteral("success"));
        part->setMinimumSize(300, 200);
        auto task = velkoAlert::openAlertDialog(screen.get(), part);
        SnackbarHost *onTop = topDialog()->snackbars();
        QCOMPARE(onTop->currentText(), QStringLiteral("Bill not printed"));
        QCOMPARE(host->currentText(), QString());
        env->clock->advance(SnackbarHost::kDisplayMs + 1);
        QCOMPARE(onTop->currentText(), QStringLiteral("KOT not printed"));
        env->clock->advance(SnackbarHost::kDisplayMs + 1);
        QCOMPARE(onTop->currentText(), QString());
        topDialog()->dismiss();
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }

    // A message that settles an earlier one ("saved" after "may or may not have been saved") takes
    // its place at once, showing or waiting, and has its whole time; any other waits its turn.
    void aNewerMessageTakesTheStaleOnesPlace_data()
    {
        QTest::addColumn<QStringList>("before"); // shown in this order; the first shows
        QTest::addColumn<QString>("replaces");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("waiting");
        const QString unsure = QStringLiteral("may or may not");
        const QString saved = QStringLiteral("saved");
        const QString kot = QStringLiteral("KOT not printed");
        QTest::newRow("the stale one shows") << QStringList {unsure, kot} << unsure << saved << QStringList {kot};
        QTest::newRow("the stale one waits") << QStringList {kot, unsure} << unsure << kot << QStringList {saved};
        QTest::newRow("nothing stale") << QStringList {kot} << unsure << kot << QStringList {saved};
        QTest::newRow("nothing on show") << QStringList() << unsure << saved << QStringList();
    }
    void aNewerMessageTakesTheStaleOnesPlace()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, replaces);
        QFETCH(QString, current);
        QFETCH(QStringList, waiting);
        WidgetUiHook hook(screen.get());
        for (const QString &text : before)
            hook.showMessage(text);
        SnackbarHost *host = SnackbarHost::of(screen.get());
        env->clock->advance(SnackbarHost::kDisplayMs - 10);
        hook.showMessageInstead(QStringLiteral("saved"), replaces);
        QCOMPARE(host->currentText(), current);
        QCOMPARE(host->waiting(), waiting);
        if (current == u"saved" && before.isEmpty())
            return;
        // A message put in the stale one's place shows its whole time.
        env->clock->advance(20);
        QCOMPARE(host->currentText(), current == u"saved" ? current : waiting.value(0));
    }

    void textFieldControllerWinsOverVal()
    {
        VelkoTextController ctrl(QStringLiteral("from ctrl"));
        VelkoTextField::Options opt;
        opt.ctrl = &ctrl;
        opt.val = QStringLiteral("ignored");
        opt.maxLine = 1;
        auto *f = new VelkoTextField(QStringLiteral("Name"), opt);
        screen->layout()->addWidget(f);
        QCOMPARE(f->text(), QStringLiteral("from ctrl"));
        QTest::keyClicks(f->lineEdit(), QStringLiteral("!"));
        QCOMPARE(ctrl.text(), QStringLiteral("from ctrl!"));
    }

    // A read-only field that opens a picker on a tap, on one line and on several.
    void readOnlyFieldRunsItsTap_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("several lines") << 3;
    }
    void readOnlyFieldRunsItsTap()
    {
        QFETCH(int, lines);
        int taps = 0;
        VelkoTextField::Options opt;
        opt.isReadOnly = true;
        opt.minLine = lines;
        opt.maxLine = lines;
        opt.onClick = [&taps] { ++taps; };
        auto *f = new VelkoTextField(QStringLiteral("Note"), opt);
        screen->layout()->addWidget(f);
        tapThroughWindow(f->editor());
        QCOMPARE(taps, 1);
    }

    void searchWithoutSearchClick()
    {
        VelkoTextController ctrl;
        auto *s = new VelkoSearch(&ctrl);
        screen->layout()->addWidget(s);
        QVERIFY(!s->searchButton());
        QVERIFY(s->leadingIcon());
        QTest::keyClicks(s->lineEdit(), QStringLiteral("dal"));
        QTest::keyClick(s->lineEdit(), Qt::Key_Return);
        QCOMPARE(ctrl.text(), QStringLiteral("dal"));

        int searches = 0;
        VelkoSearch::Options opt;
        opt.searchClick = [&] { ++searches; };
        auto *withButton = new VelkoSearch(&ctrl, opt);
        screen->layout()->addWidget(withButton);
        QVERIFY(withButton->searchButton());
        QTest::keyClick(withButton->lineEdit(), Qt::Key_Return);
        tapThroughWindow(withButton->searchButton());
        QCOMPARE(searches, 2);
    }

    void pinFieldTakesFourAndRefusesEmpty()
    {
        QString saved;
        auto *pin = new VelkoPwd(
            QStringLiteral("PIN"), QStringLiteral("Enter the PIN"), true, true, [&](const QString &t) { saved = t; });
        screen->layout()->addWidget(pin);
        QVERIFY(!pin->validate());
        QCOMPARE(pin->error(), QStringLiteral("Enter the PIN"));
        QTest::keyClicks(pin->lineEdit(), QStringLiteral("12345"));
        QCOMPARE(pin->text(), QStringLiteral("1234"));
        QCOMPARE(pin->lineEdit()->echoMode(), QLineEdit::Password);
        tapThroughWindow(pin->eyeButton());
        QCOMPARE(pin->lineEdit()->echoMode(), QLineEdit::Normal);
        QVERIFY(pin->validate());
        pin->save();
        QCOMPARE(saved, QStringLiteral("1234"));
    }
};

TAVIKORN_TEST_MAIN(TestUiControls)
#include "tst_uicontrols.moc"
