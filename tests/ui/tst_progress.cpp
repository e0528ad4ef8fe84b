#include "FakeClock.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "ui/alerts/VelkoProgress.h"
#include "ui/host/SnackbarHost.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/WidgetUiHook.h"
#include "ui/host/velkoAlert.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

class TestProgress : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> screen;
    QPushButton *pay = nullptr;
    int presses = 0;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        screen = std::make_unique<QWidget>();
        screen->resize(1000, 800);
        auto *l = new QVBoxLayout(screen.get());
        pay = new QPushButton(QStringLiteral("Pay"));
        pay->setMinimumSize(200, 60);
        l->addWidget(pay);
        presses = 0;
        connect(pay, &QPushButton::clicked, this, [this] { ++presses; });
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }
    void cleanup()
    {
        while (VelkoProgress::count() > 0)
            VelkoProgress::hideProgress(screen.get());
        settle();
        screen.reset();
        settle();
        env.reset();
    }

    void overlappingRequestsShareOneCountedSpinner()
    {
        VelkoProgress::showProgress(screen.get());
        VelkoDialog *first = VelkoProgress::overlay();
        QVERIFY(first);
        VelkoProgress::showProgress(screen.get());
        QCOMPARE(VelkoProgress::overlay(), first);
        QCOMPARE(VelkoDialog::openDialogs(true).size(), 1);

        VelkoProgress::hideProgress(screen.get());
        QVERIFY(VelkoProgress::overlay());
        QVERIFY(first->isVisible());

        VelkoProgress::hideProgress(screen.get());
        QVERIFY(!VelkoProgress::overlay());
        QCOMPARE(VelkoProgress::count(), 0);
        settle();
        QVERIFY(VelkoDialog::openDialogs(true).isEmpty());

        // A hide too many closes nothing and the count stays at 0.
        VelkoProgress::hideProgress(screen.get());
        QCOMPARE(VelkoProgress::count(), 0);
        QVERIFY(screen->isVisible());
    }

    void aDialogOpenedAboveTheSpinnerSurvivesTheHide()
    {
        VelkoProgress::showProgress(screen.get());
        auto *part = new QLabel(QStringLiteral("above"));
        part->setMinimumSize(200, 100);
        auto task = velkoAlert::openAlertDialog(screen.get(), part);
        QVERIFY(QPointer<QLabel>(part));
        VelkoProgress::hideProgress(screen.get());
        settle();
        QVERIFY(!VelkoProgress::overlay());
        QCOMPARE(VelkoDialog::openDialogs().size(), 1);
        QVERIFY(part->isVisible());
        VelkoDialog::finish(part, QStringLiteral("done"));
        QCOMPARE(velkoAlert::asText(runTask(std::move(task))), std::optional<QString>(QStringLiteral("done")));
    }

    void aTapOutsideDoesNothingAndTheButtonBeneathIsBlocked()
    {
        tapThroughWindow(pay);
        QCOMPARE(presses, 1);

        VelkoProgress::showProgress(screen.get());
        VelkoDialog *overlay = VelkoProgress::overlay();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        tapThroughWindow(overlay, QPoint(5, 5));
        QTest::keyClick(overlay, Qt::Key_Escape);
        overlay->close();
        settle();
        QCOMPARE(VelkoProgress::overlay(), overlay);
        QVERIFY(overlay->isVisible());

        tapThroughWindow(pay);
        QCOMPARE(presses, 1);

        VelkoProgress::hideProgress(screen.get());
        settle();
        tapThroughWindow(pay);
        QCOMPARE(presses, 2);
    }

    void theSpinnerGoesWithItsWindow()
    {
        VelkoProgress::showProgress(screen.get());
        VelkoProgress::showProgress(screen.get());
        screen.reset();
        settle();
        QCOMPARE(VelkoProgress::count(), 0);
        QVERIFY(!VelkoProgress::overlay());
        screen = std::make_unique<QWidget>();
    }

    void theHookCountsAndPutsMessagesOnTheTopDialog()
    {
        WidgetUiHook hook(screen.get());
        UiHook::install(&hook);
        hook.showProgress();
        hook.showProgress();
        hook.hideProgress();
        QVERIFY(VelkoProgress::overlay());
        hook.hideProgress();
        QVERIFY(!VelkoProgress::overlay());

        auto *part = new QLabel(QStringLiteral("dialog"));
        part->setMinimumSize(300, 200);
        auto task = velkoAlert::openAlertDialog(screen.get(), part);
        VelkoDialog *d = VelkoDialog::of(part);
        hook.showMessage(QStringLiteral("saved"));
        QCOMPARE(d->snackbars()->currentText(), QStringLiteral("saved"));
        env->clock->advance(SnackbarHost::kDisplayMs + 1);
        QCOMPARE(d->snackbars()->currentText(), QString());
        d->dismiss();
        QVERIFY(!runTask(std::move(task)));
        UiHook::install(nullptr);
    }
};

TAVIKORN_TEST_MAIN(TestProgress)
#include "tst_progress.moc"
