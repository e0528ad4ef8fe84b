#include "app/SplashScreen.h"

#include "app/SplashRefresh.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/DbConnection.h"
#include "core/DbHealth.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "kitchen/ChooseKitchenDialog.h"
#include "platform/Clock.h"
#include "platform/LegacyPrefs.h"
#include "platform/Platform.h"
#include "signin/authenticationAPI.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

SplashScreen::SplashScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_keys(StartupKeys::stored())
    , m_timer(Platform::clock().createTimer())
{
    auto *banner = new QLabel(this);
    banner->setAlignment(Qt::AlignCenter);
    const QPixmap picture(QStringLiteral(":/assets/images/tvbanner.png"));
    if (!picture.isNull())
        banner->setPixmap(picture.scaledToWidth(200, Qt::SmoothTransformation));

    m_tagline = new QLabel(this);
    m_tagline->setAlignment(Qt::AlignCenter);
    m_tagline->setWordWrap(true);
    QFont f = m_tagline->font();
    f.setPixelSize(22);
    f.setBold(true);
    m_tagline->setFont(f);
    QPalette p = m_tagline->palette();
    p.setColor(QPalette::WindowText, QColor(0x8B, 0x00, 0x00));
    m_tagline->setPalette(p);

    m_error = new QLabel(this);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(30, 0, 30, 0);
    column->addStretch();
    column->addWidget(banner);
    column->addSpacing(30);
    column->addWidget(m_tagline);
    column->addSpacing(30);
    column->addWidget(m_error);
    column->addStretch();
    retranslate();

    connect(m_timer.get(), &ClockTimer::timeout, this, [this] { changeScreen(); });
    m_timer->start(DELAY_MS, false);
}

void SplashScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Under way while the banner shows, once it shows: the first paint never waits for it, the
    // first screen does.
    if (!std::exchange(m_checkStarted, true))
        QTimer::singleShot(0, this, [] { DbConnection::startupCheck(); });
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SplashScreen::retranslate()
{
    m_tagline->setText(tr_("splash_tagline"));
    if (m_damage)
        m_error->setText(DbHealth::message(*m_damage));
    else if (m_dbFailed)
        m_error->setText(tr_(DBCuisine::OPEN_ERROR_KEY));
}

QString SplashScreen::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void SplashScreen::copyLegacyPrefs()
{
    LegacyPrefs &legacy = Platform::legacyPrefs();
    const QStringList keys = legacy.keys();
    if (keys.isEmpty())
        return;
    // One batch: the keys leave the legacy store only once all of them are in the table.
    KeyConst::Batch batch;
    for (const QString &key : keys)
        KeyConst::saveString(key, legacy.value(key).toString());
    if (!batch.commit())
        qWarning() << "legacy settings not copied; they stay in the legacy store";
}

QCoro::Task<void> SplashScreen::changeScreen()
{
    QPointer<SplashScreen> self(this);

    // Choosing a screen on blank settings would send a signed-in outlet back to sign-in.
    DBCuisine::database();
    if (!DBCuisine::isOpen() && !DbConnection::damaged()) {
        qWarning().noquote() << "database not open, trying again:" << DBCuisine::lastError();
        m_dbFailed = true;
        m_error->setText(tr_(DBCuisine::OPEN_ERROR_KEY));
        m_error->show();
        m_timer->start(RETRY_MS, false);
        co_return;
    }
    m_dbFailed = false;
    m_error->hide();

    // Nothing is written, and no screen that sells opens, before the file is known to hold it.
    QFuture<DbHealth::Report> check = DbConnection::startupCheck();
    const DbHealth::Report report = co_await check;
    if (!self)
        co_return;
    if (report.damaged) {
        showDamage(report);
        co_return;
    }
    if (!report.finding.isEmpty())
        qWarning().noquote() << "local database not checked:" << report.finding;

    copyLegacyPrefs();
    const FirstScreen next = FirstScreenChoice::changeScreen(m_keys);
    if (!next.refreshFirst) {
        openRoute(next);
        co_return;
    }
    co_await getPreferncesData();
    if (!self)
        co_return;
    redirectToMain();
}

void SplashScreen::showDamage(const DbHealth::Report &report)
{
    DbConnection::keepDamaged();
    qWarning().noquote() << "local database damaged:" << report.finding << "- waiting orders copied:" << report.saved
                         << "to" << report.savedFile << "- not read:" << report.unread;
    m_damage = report;
    m_error->setText(DbHealth::message(report));
    m_error->show();
}

QCoro::Task<MembershipPojo> SplashScreen::checkMembership()
{
    co_return co_await authenticationAPI::checkMembership();
}

QCoro::Task<void> SplashScreen::getPreferncesData()
{
    QPointer<SplashScreen> self(this);
    const MembershipPojo reply = co_await checkMembership();
    if (!self)
        co_return;
    {
        // One outlet's settings: all of them or none.
        KeyConst::Batch batch;
        if (!SplashRefresh::storeReply(reply, SettingsWriter::stored()))
            co_return;
        if (!batch.commit())
            co_return;
    }
    // Not awaited: the order screen's currency, type and decimals follow the new values.
    QTimer::singleShot(0, &m_scope.placeOrderProvider(), &PlaceOrderProvider::getBrandConfig);
}

void SplashScreen::redirectToMain()
{
    const FirstScreen next = FirstScreenChoice::redirectToMain(m_keys);
    if (next.route == QLatin1String("HomeScreen"))
        redirectToOrder();
    else
        openRoute(next);
}

void SplashScreen::redirectToOrder()
{
    openRoute({QStringLiteral("HomeScreen"), {}, false});
}

void SplashScreen::openRoute(const FirstScreen &next)
{
    if (next.route == QLatin1String(FirstScreenChoice::CHOOSE_KITCHEN)) {
        chooseKitchen();
        return;
    }
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamedAndRemoveAll(next.route, next.argument);
}

QCoro::Task<void> SplashScreen::chooseKitchen()
{
    // Not dismissible: the splash has nowhere else to go; the choice replaces the stack.
    co_await velkoAlert::openAlertDialog(this, new ChooseKitchenDialog(m_scope, this, true), false);
}
