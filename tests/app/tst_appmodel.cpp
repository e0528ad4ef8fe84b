/*
 * Checks how the language and theme settings are read at start, applied and stored again, first on
 * a bare MirethAppModel and then through the whole MyApp root. Each test sets up its own TestEnv
 * before any model exists, and the settings pass from one model to the next only through what is
 * stored. The loaded translations and the layout direction belong to the process instead, so they
 * outlive a model and have to be put back by hand.
 */
#include "DbFileProbe.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "app/MyApp.h"
#include "app/SplashScreen.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/MirethAppModel.h"
#include "core/UiHook.h"
#include "signin/ContactUsDialog.h"
#include "ui/host/Navigator.h"

#include <QSignalSpy>

class TestAppModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and every data row, so an Arabic row can't leave
    // its translations or right-to-left layout to the next one.
    void cleanup()
    {
        AppLocalizations::load("en");
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void loadingUntilTheSettingsAreRead()
    {
        TestEnv env;
        KeyConst::saveString("language_code", "es");
        KeyConst::saveVal("theme_dark", true);
        MirethAppModel model;
        QSignalSpy changed(&model, &MirethAppModel::changed);
        QVERIFY(model.isLoading());
        QTRY_VERIFY(!model.isLoading());
        // One signal covers the whole load: the language and the theme are both in place when it
        // has been counted.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.locale(), QString("es"));
        QVERIFY(model.isDark());
        QVERIFY(!model.isRtl());
    }

    void languageChoice_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("arabic") << "lang_arabic"
                                << "ar" << true;
        QTest::newRow("hindi") << "lang_hindi"
                               << "hi" << false;
        QTest::newRow("spanish") << "lang_spanish"
                                 << "es" << false;
        // The tagline is a translated text but names no language, so the choice falls to English.
        QTest::newRow("anything else") << "splash_tagline"
                                       << "en" << false;
    }

    // The choice holds after a restart: a new model reads what the old one stored.
    void languageChoice()
    {
        QFETCH(QString, key);
        QFETCH(QString, locale);
        QFETCH(bool, rtl);
        TestEnv env;
        {
            MirethAppModel model;
            QTRY_VERIFY(!model.isLoading());
            model.changeLanguage("x"); // a first choice, so the second one has to turn RTL off again
            // The model is given the language's displayed name, not its code: "lang_arabic" is
            // first translated with the texts loaded now, and that name must come out as "ar".
            model.changeLanguage(AppLocalizations::of().translate(key));
            QCOMPARE(model.locale(), locale);
            QCOMPARE(model.isRtl(), rtl);
        }
        MirethAppModel restarted;
        QTRY_VERIFY(!restarted.isLoading());
        QCOMPARE(restarted.locale(), locale);
        QCOMPARE(restarted.isRtl(), rtl);
    }

    void arabicTurnsTheWindowRightToLeft()
    {
        TestEnv env;
        {
            AppObjects scope;
            MyApp root(scope);
            QTRY_VERIFY(root.navigator().currentPage());
            QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
            scope.mirethAppModel().changeLanguage(AppLocalizations::of().translate("lang_arabic"));
            QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
            QCOMPARE(AppLocalizations::of().languageCode(), QString("ar"));
        }
        // The first root is gone but its direction and texts remain. Resetting them makes the
        // check below prove that the second root applied the stored language itself.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        AppLocalizations::load("en");

        AppObjects scope;
        MyApp root(scope);
        QTRY_VERIFY(qobject_cast<SplashScreen *>(root.navigator().currentPage()));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(root.navigator().currentPage()->layoutDirection(), Qt::RightToLeft);
    }

    // The support form comes from the sign-in area, handed to the widget hook by the root.
    void contactFormComesFromTheRoot()
    {
        TestEnv env;
        AppObjects scope;
        MyApp root(scope);
        root.resize(1000, 700);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        UiHook::current().showContactForm(&root);
        QTRY_VERIFY(topDialog());
        QVERIFY(qobject_cast<ContactUsDialog *>(topDialog()->part()));
        // The dialog is closed and pending events handled while the root and its scope still
        // exist.
        topDialog()->dismiss();
        settle();
    }

    void themeToggleIsStored()
    {
        TestEnv env;
        MirethAppModel model;
        QTRY_VERIFY(!model.isLoading());
        QVERIFY(!model.isDark());
        model.updateTheme();
        QVERIFY(model.isDark());
        // Reads the stored value, not the model, so a toggle that changed only memory would fail
        // here.
        QVERIFY(KeyConst::retriveVal("theme_dark"));
        model.updateTheme();
        QVERIFY(!KeyConst::retriveVal("theme_dark"));
    }

    // Unreadable settings must not leave the window blank: defaults, and the splash goes on.
    void unreadableSettingsFallBackToTheDefaults()
    {
        TestEnv env;
        // Arabic is stored before the database is broken, so English and left-to-right below can
        // only be the defaults, not values that were read.
        KeyConst::saveString("language_code", "ar");
        DbFileProbe::breakDatabase(env, true);
        AppObjects scope;
        MyApp root(scope);
        QTRY_VERIFY(!scope.mirethAppModel().isLoading());
        QCOMPARE(scope.mirethAppModel().locale(), QString("en"));
        QVERIFY(!scope.mirethAppModel().isRtl());
        QVERIFY(!scope.mirethAppModel().isDark());
        QVERIFY(qobject_cast<SplashScreen *>(root.navigator().currentPage()));
    }
};

TAVIKORN_TEST_MAIN(TestAppModel)
#include "tst_appmodel.moc"
