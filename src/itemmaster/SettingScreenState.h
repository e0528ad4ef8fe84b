#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class PlaceOrderProvider;

// The outlet's number of decimal places, sent to the service and, once it took it, stored and
// reloaded into the order screen's settings.
class SettingScreenState : public QObject
{
    Q_OBJECT
public:
    explicit SettingScreenState(PlaceOrderProvider &provider, QObject *parent = nullptr);

    // 10 ms after the screen opened: the provider's decimal places become the choice.
    QCoro::Task<void> open();
    const QString &chosen() const { return m_chosen; }
    void choose(const QString &value);
    // update_setting with the sign-in PIN switches as stored; true when the service took it.
    QCoro::Task<bool> save();

signals:
    void changed();

private:
    PlaceOrderProvider &m_provider;
    QString m_chosen;
};
