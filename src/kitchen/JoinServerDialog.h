#pragma once

#include <QWidget>
#include <functional>

class KitchenService;
class VelkoButton;
class VelkoButtonOrange;
class VelkoForm;
class VelkoTextField;

// The join form of a remote kitchen display: the order server's address (the last one joined to
// begin with) and "join", which connects the client; "logout" runs the host's sign-out. The form
// shows no progress of its own: the host shows the board in its place once the client is joined.
class JoinServerDialog : public QWidget
{
    Q_OBJECT
public:
    JoinServerDialog(KitchenService &client, std::function<void()> logout, QWidget *parent = nullptr);

    VelkoTextField *addressField() const { return m_address; }
    VelkoButton *joinButton() const { return m_join; }
    VelkoButtonOrange *logoutButton() const { return m_logout; }
    // Validates the address; when there is one, hands it to the client and connects.
    void join();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    KitchenService &m_client;
    std::function<void()> m_logoutAction;
    VelkoForm *m_form;
    VelkoTextField *m_address;
    VelkoButtonOrange *m_logout;
    VelkoButton *m_join;
};
