#pragma once

#include "kitchen/KitchenBoardState.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class KitchenService;

// The remote kitchen display without its widgets: the board over the four lists the client keeps
// from the order server, whose buttons only send requests (the server pushes the lists back), the
// menu, and the category choice, fetched from the service when the device has no categories.
class MultiKitchenScreenState : public KitchenBoardState
{
    Q_OBJECT
public:
    static constexpr int CLEAR_ALL_WAIT_MS = 1000;
    static inline const QString REJOIN = QStringLiteral("ijoin");
    static inline const QString REFRESH = QStringLiteral("iorder");
    static inline const QString RESET_CATEGORY = QStringLiteral("icategory");
    static inline const QString STATUS_VIEW = QStringLiteral("view_status_wise");
    static inline const QString SERVE_VIEW = QStringLiteral("view_only_serve");
    static inline const QString CLEAR_ALL = QStringLiteral("clear_all");
    static inline const QString LOGOUT = QStringLiteral("ilogout");

    // `client` is the application's kitchen-display client and outlives the state.
    explicit MultiKitchenScreenState(KitchenService &client, QObject *parent = nullptr);

    KitchenService &client() const { return m_client; }
    // Reads the signed-in kitchen user and the category choice.
    void open();
    // The screen closed: the client leaves the server; nothing redraws.
    void close();

    void setTab(const QString &tab) override;
    const Json &boardList() const override;
    bool boardActs() const override { return true; }
    void lineAction(const Json &line, const Json &order) override;
    void orderAction(const Json &order) override;

    // The requests of a line's and an order's button, in the view and on the tab given.
    static Json lineRequest(const Json &line, const Json &order, const QString &viewMode, const QString &tab);
    static Json orderRequest(const Json &order, const QString &viewMode, const QString &tab);

    struct MenuItem {
        QString label;
        QString value;
    };
    static QList<MenuItem> menu();
    // Every entry but the sign-out, which the screen asks about first.
    QCoro::Task<void> menuChosen(QString value);
    QCoro::Task<void> rejoin();

    void setCategory() override;
    QCoro::Task<void> fetchCuisine();
    // Leaves the server and clears the kitchen user's sign-in; the route to put in place of the stack.
    QString logout();

protected:
    void redraw() override;

private:
    void chooseView(const QString &view);
    void send(const Json &request);

    KitchenService &m_client;
    bool m_closed = false;
};
