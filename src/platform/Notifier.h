#pragma once

#include <QString>

// Desktop notifications (new online orders, pending uploads).
class Notifier
{
public:
    virtual ~Notifier();
    virtual void notify(const QString &title, const QString &body) = 0;
};

// Freedesktop notifications over the session bus; logged when no bus answers.
class DesktopNotifier : public Notifier
{
public:
    void notify(const QString &title, const QString &body) override;
};
