#pragma once

#include <QObject>

// The kitchen-display client. Created idle at start-up: it joins no server until a screen starts it.
class KitchenService : public QObject
{
    Q_OBJECT
public:
    explicit KitchenService(QObject *parent = nullptr);
};
