#include "kitchen/MultiKitchenScreen.h"

#include "core/AppLocalizations.h"
#include "kitchen/JoinServerDialog.h"
#include "kitchen/KitchenBoardPage.h"
#include "kitchen/KitchenParts.h"
#include "kitchen/KitchenService.h"
#include "kitchen/MultiKitchenScreenState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

MultiKitchenScreen::MultiKitchenScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new MultiKitchenScreenState(scope.kitchenService(), this))
    , m_menuButton(new QPushButton(QStringLiteral("⋮")))
{
    setObjectName(QStringLiteral("MultipleKDS"));
    setFocusPolicy(Qt::StrongFocus);
    m_menuButton->setObjectName(QStringLiteral("kdsMenuButton"));
    m_menuButton->setFlat(true);
    m_menuButton->setMinimumSize(48, 48);
    m_menuButton->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background:transparent;border:none;padding:0 12px;font-size:22px;}"));
    connect(m_menuButton, &QPushButton::clicked, this, [this] {
        QMenu *menu = moreUI();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(tr_("kds"), this, [this] { logoutClick(); }, {m_menuButton}));
    m_body = new QStackedWidget;
    m_join = new JoinServerDialog(scope.kitchenService(), [this] { logout(); });
    m_page = new KitchenBoardPage(*m_state);
    m_body->addWidget(m_join);
    m_body->addWidget(m_page);
    l->addWidget(m_body, 1);

    m_watch = new ScreenWatch(this, [this](QSize screen) {
        const bool portrait = ScreenWatch::isPortrait(screen);
        if (portrait == m_portrait && m_page->hasTabs())
            return;
        m_portrait = portrait;
        rebuild();
    });
    m_portrait = ScreenWatch::isPortrait(m_watch->screen());
    connect(m_state, &MultiKitchenScreenState::changed, this, &MultiKitchenScreen::rebuild);
    m_state->open();
    rebuild();
    checkUser();
}

MultiKitchenScreen::~MultiKitchenScreen()
{
    m_state->close();
}

void MultiKitchenScreen::rebuild()
{
    const bool joined = m_state->client().joined();
    m_menuButton->setVisible(joined);
    m_body->setCurrentWidget(joined ? static_cast<QWidget *>(m_page) : m_join);
    if (joined)
        m_page->rebuild(m_portrait);
}

QCoro::Task<void> MultiKitchenScreen::checkUser()
{
    QPointer<MultiKitchenScreen> self(this);
    co_await Platform::clock().delay(USER_CHECK_MS);
    if (!self)
        co_return;
    const auto signOut = [self] {
        if (self)
            self->logout();
    };
    co_await KitchenParts::current().checkUser(m_scope, signOut);
}

QMenu *MultiKitchenScreen::moreUI()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("kdsMenu"));
    const VelkoTheme &t = ColorHelper::theme();
    menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;}QMenu::item{min-height:48px;padding:0 24px 0 "
                                       "12px;}QMenu::item:selected{background:%3;}")
                            .arg(t.dialogBg.name(), t.text.name(), t.splash.name(QColor::HexArgb)));
    for (const MultiKitchenScreenState::MenuItem &item : MultiKitchenScreenState::menu()) {
        QAction *a = menu->addAction(item.label);
        a->setData(item.value);
        const QString value = item.value;
        connect(a, &QAction::triggered, this, [this, value] {
            if (value == MultiKitchenScreenState::LOGOUT)
                logoutClick();
            else
                m_state->menuChosen(value);
        });
    }
    return menu;
}

QCoro::Task<void> MultiKitchenScreen::logoutClick()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<MultiKitchenScreen> self(this);
    auto *question = new ConfirmationAlert(tr_("logout_alert"), tr_("txt_are_sure"), {}, {}, this);
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(this, question));
    if (!self)
        co_return;
    m_asking = false;
    if (answer && *answer == u"yes")
        logout();
}

void MultiKitchenScreen::logout()
{
    const QString route = m_state->logout();
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamedAndRemoveAll(route);
}

void MultiKitchenScreen::keyPressEvent(QKeyEvent *e)
{
    // The back key never leaves the display: it asks about signing out.
    if (velkoAppBar::isBackKey(e)) {
        logoutClick();
        return;
    }
    QWidget::keyPressEvent(e);
}
