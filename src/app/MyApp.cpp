#include "app/MyApp.h"

#include "app/RouteGenerator.h"
#include "app/SplashScreen.h"
#include "app/StartupWiring.h"
#include "core/AppLocalizations.h"
#include "core/MirethAppModel.h"
#include "signin/ContactUsDialog.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/ThemeApplier.h"
#include "ui/host/WidgetUiHook.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

MyApp::MyApp(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_navigator = new Navigator(
        m_stack,
        [this](const QString &name, const QVariant &argument) {
            return RouteGenerator::generateRoute({name, argument}, m_scope);
        },
        this);
    m_scope.setNavigator(m_navigator);
    // Core messages, the no-network dialog and the spinner show over this window.
    m_uiHook = std::make_unique<WidgetUiHook>(this, [](QWidget *context) { ContactUsDialog::open(context); });
    UiHook::install(m_uiHook.get());

    StartupWiring::install(m_scope);

    MirethAppModel &model = m_scope.mirethAppModel();
    connect(&model, &MirethAppModel::changed, this, &MyApp::rebuild);
    rebuild();
}

MyApp::~MyApp()
{
    if (m_scope.navigator() == m_navigator)
        m_scope.setNavigator(nullptr);
    if (&UiHook::current() == m_uiHook.get())
        UiHook::install(nullptr);
    StartupWiring::uninstall();
}

void MyApp::setUpWindow()
{
    setWindowTitle(QStringLiteral("Tavikorn"));
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    resize(QSize(1280, 800).boundedTo(free.size()));
    move(free.center() - rect().center());
}

void MyApp::rebuild()
{
    const MirethAppModel &model = m_scope.mirethAppModel();
    if (model.isLoading())
        return;

    if (model.locale() != m_appliedLocale) {
        if (!AppLocalizations::load(model.locale())) {
            qWarning().noquote() << "language" << model.locale() << "not available; English it is";
            AppLocalizations::load(QStringLiteral("en"));
        }
        QLocale::setDefault(QLocale(AppLocalizations::of().languageCode()));
        m_appliedLocale = model.locale();
        // Every widget re-reads its texts.
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
    }
    QGuiApplication::setLayoutDirection(model.isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    if (m_appliedTheme != int(model.isDark())) {
        m_appliedTheme = int(model.isDark());
        ThemeApplier::apply(model.isDark());
    }

    if (!m_started) {
        m_started = true;
        m_navigator->pushAndRemoveAll(new SplashScreen(m_scope));
    }
}
