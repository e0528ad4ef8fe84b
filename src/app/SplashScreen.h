#pragma once

#include "app/FirstScreenChoice.h"
#include "core/DbHealth.h"
#include "signin/MembershipPojo.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

class AppScope;
class ClockTimer;
class QLabel;

// The first page: the banner for a second, then the first real screen chosen from the stored
// sign-in keys. Every screen it opens replaces the whole route stack.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(AppScope &scope, QWidget *parent = nullptr);
    ~SplashScreen() override;

    // True while the database cannot be opened and the splash says so.
    bool showsDatabaseError() const { return m_dbFailed; }
    // The database is damaged: the splash says so and goes no further.
    bool showsDamage() const { return m_damage.has_value(); }
    QString errorText() const;

    static constexpr int DELAY_MS = 1000;
    static constexpr int RETRY_MS = 3000;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> changeScreen();
    QCoro::Task<void> getPreferncesData();
    void redirectToMain();
    void redirectToOrder();
    void openRoute(const FirstScreen &next);
    QCoro::Task<void> chooseKitchen();
    QCoro::Task<MembershipPojo> checkMembership();
    void copyLegacyPrefs();
    void showDamage(const DbHealth::Report &report);
    void retranslate();

    AppScope &m_scope;
    StartupKeys m_keys;
    std::unique_ptr<ClockTimer> m_timer;
    QLabel *m_tagline;
    QLabel *m_error;
    bool m_dbFailed = false;
    std::optional<DbHealth::Report> m_damage;
    bool m_checkStarted = false;
};
