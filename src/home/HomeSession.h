#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "orders/PendingCountService.h"
#include "orders/UploadOrderService.h"

class AppScope;
class WebSocketService;

// What the home screen does without its widgets: the checks on opening, the services it owns
// and their stop, sync and hold decisions. The screen creates one as its child.
class HomeSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int SERVICE_DELAY_MS = 500;
    static constexpr int DINEIN_DELAY_MS = 200;

    enum class OutletCheck {
        SignedOut, // an outlet or staff id is missing: the staff sign-out runs
        NeedsMenu, // no menu layout stored yet: the layout chooser must run first
        Ready // the staff sign-in check runs
    };
    enum class HoldAction { ClearCart, Reset };

    // The session owns what it starts: the upload and count services and the notification socket.
    // It starts the app-wide local order server while auto_captain is on and stops it on closing.
    explicit HomeSession(AppScope &scope, QObject *parent = nullptr);
    ~HomeSession() override;

    // Shows the layout chooser and completes when it closes; set by the screen before initState.
    using MenuChooser = std::function<QCoro::Task<void>()>;
    void setMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }

    // Starts the outlet check, the outlet pictures' download and the dine-in opening, and
    // schedules the service start; nothing waits.
    void initState();
    OutletCheck fetchOutletInfo();
    // Stops what this screen started; services scheduled but not yet started never start.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    // True when the sync may open: the cart is empty and `updatetime` has been cleared.
    static bool prepareSync();
    // Hold button: the confirmation for a non-empty counter cart, else an immediate reset.
    static HoldAction holdAction(const QString &orderAction, bool deliveryOrder);
    // More-menu layout entry ("itemUI_list", ...): stores and reloads only a changed layout.
    bool chooseLayout(const QString &entryValue);

    UploadOrderService *uploadService() const { return m_upload; }
    PendingCountService *countService() const { return m_count; }
    QString title() const { return m_title; }
    QString userName() const { return m_userName; }
    QString menuUi() const { return m_menuUi; }
    void setTitle(const QString &text);

signals:
    // The body may now show order entry.
    void servicesStarted();
    void changed();

private:
    QCoro::Task<void> outletCheck();
    QCoro::Task<void> checkStaff();
    QCoro::Task<void> startServices();
    // With default_dinein on, the table screen opens once on the first arrival at order entry.
    QCoro::Task<void> dineInOpening();
    void openDineInOnce();
    void onlineService();
    void orderServer();

    AppScope &m_scope;
    MenuChooser m_menuChooser;
    QPointer<UploadOrderService> m_upload;
    QPointer<PendingCountService> m_count;
    QPointer<WebSocketService> m_socket;
    bool m_disposed = false;
    bool m_sawServerRunning = false;
    bool m_dineInPending = false;
    QString m_outletName;
    QString m_title;
    QString m_userName;
    QString m_menuUi;
};
