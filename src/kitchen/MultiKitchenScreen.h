#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class JoinServerDialog;
class KitchenBoardPage;
class MultiKitchenScreenState;
class QMenu;
class QPushButton;
class QStackedWidget;
class ScreenWatch;

// The kitchen display of a terminal that joins another terminal's order server: the join form
// until the client has joined, then the kitchen board page of the server's display over the lists
// the server sends, with the menu. Back asks to sign out; closing leaves the server.
class MultiKitchenScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int USER_CHECK_MS = 100;

    explicit MultiKitchenScreen(AppScope &scope, QWidget *parent = nullptr);
    ~MultiKitchenScreen() override;

    MultiKitchenScreenState &state() const { return *m_state; }
    JoinServerDialog *joinForm() const { return m_join; }
    KitchenBoardPage *page() const { return m_page; }
    QPushButton *menuButton() const { return m_menuButton; }
    // The menu as the menu button opens it; the caller owns it.
    QMenu *moreUI();
    // Asks whether to sign out; only "yes" does.
    QCoro::Task<void> logoutClick();
    void logout();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void rebuild();
    QCoro::Task<void> checkUser();

    AppScope &m_scope;
    MultiKitchenScreenState *m_state;
    ScreenWatch *m_watch;
    bool m_portrait = true;
    QPushButton *m_menuButton;
    QStackedWidget *m_body;
    JoinServerDialog *m_join;
    KitchenBoardPage *m_page;
    bool m_asking = false;
};
