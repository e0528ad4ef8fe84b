/*
 * Swaps the body between the join form and the kitchen board, depending on whether the client has
 * joined. The state passes on the client's changes, and each runs rebuild; menu choices other than
 * signing out go the other way, to the state. The back bar, the back key and the menu ask before
 * signing out, while the join form and the user check call logout directly.
 */
#include "kitchen/MultiKitchenScreen.h"

#include "core/AppLocalizations.h"
#include "kitchen/BoardScreenParts.h"
#include "kitchen/JoinServerDialog.h"
#include "kitchen/KitchenBoardPage.h"
#include "kitchen/KitchenParts.h"
#include "kitchen/KitchenService.h"
#include "kitchen/MultiKitchenScreenState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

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

    m_watch = BoardScreenParts::followTurns(this, m_page, &m_portrait, [this] { rebuild(); });
    // Connected only now that the button, the form and the page exist, because rebuild uses them
    // and open() emits changed() before it returns.
    connect(m_state, &MultiKitchenScreenState::changed, this, &MultiKitchenScreen::rebuild);
    m_state->open();
    rebuild();
    checkUser();
}

MultiKitchenScreen::~MultiKitchenScreen()
{
    // The state is a child object, deleted after this body, so it can still be used here. Closing
    // it stops changed() from reaching a screen that is being destroyed.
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
    // Holds the guarded pointer and not the screen itself, as the check may call back after the
    // screen has closed.
    const auto signOut = [self] {
        if (self)
            self->logout();
    };
    co_await KitchenParts::current().checkUser(m_scope, signOut);
}

QMenu *MultiKitchenScreen::moreUI()
{
    QMenu *menu = BoardScreenParts::moreMenu(this);
    for (const MultiKitchenScreenState::MenuItem &item : MultiKitchenScreenState::menu()) {
        QAction *a = menu->addAction(item.label);
        a->setData(item.value);
        // Copied for the handler, because item belongs to a list that ends with the loop while the
        // menu lives on.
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
    const bool yes = co_await BoardScreenParts::askLogout(this, &m_asking);
    if (yes)
        logout();
}

// The state leaves the server and clears the sign-in first, then names the route to show. Without
// a navigator the sign-out still happens, but the screen stays.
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
        // The event is not passed to QWidget, whose default handler would ignore it and let it
        // travel on to the parent.
        logoutClick();
        return;
    }
    QWidget::keyPressEvent(e);
}
