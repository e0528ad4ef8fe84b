#pragma once

#include <QObject>

// The local order server for handhelds and kitchen displays. Created idle at start-up: nothing
// listens until a screen starts it.
class WaiterService : public QObject
{
    Q_OBJECT
public:
    explicit WaiterService(QObject *parent = nullptr);
};
