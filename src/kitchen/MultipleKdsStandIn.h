#pragma once

#include <QWidget>

class AppScope;
class JoinServerDialog;
class QLabel;

// Stands in for the remote kitchen display's board until it is built: the join form while the
// kitchen-display client is not joined, and the server it joined once it is. Its sign-out leaves
// the server and signs the kitchen user out.
class MultipleKdsStandIn : public QWidget
{
    Q_OBJECT
public:
    explicit MultipleKdsStandIn(AppScope &scope, QWidget *parent = nullptr);
    ~MultipleKdsStandIn() override;

    JoinServerDialog *joinForm() const { return m_join; }
    void logout();

private:
    void update();

    AppScope &m_scope;
    JoinServerDialog *m_join;
    QLabel *m_joined;
};
