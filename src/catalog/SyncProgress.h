#pragma once

#include <QObject>
#include <QString>
#include <memory>

class ClockTimer;

// The moving text under a sync page: "Please Wait..." at first, then one, two and three dots,
// one step a second of the terminal's clock, for as long as it runs.
class SyncProgress : public QObject
{
    Q_OBJECT
public:
    explicit SyncProgress(QObject *parent = nullptr);
    ~SyncProgress() override;

    void start();
    void stop();
    QString text() const { return m_text; }

    // The text that follows `current`.
    static QString next(const QString &current);

signals:
    void changed(const QString &text);

private:
    QString m_text;
    std::unique_ptr<ClockTimer> m_timer;
};
