#pragma once

#include "core/Json.h"

#include <QWidget>

class QVBoxLayout;
class ScreenWatch;

// The stock alert after a sign-in sync: the dishes running low and the stock nearing its expiry
// date, each list under its heading only when it has entries. Skip closes it; no result.
class LowStockDialog : public QWidget
{
    Q_OBJECT
public:
    LowStockDialog(const Json &lowStock, const Json &expiryStock, QWidget *parent = nullptr);

private:
    void addSection(QVBoxLayout *l, const QString &heading, const Json &list, QWidget *(*row)(const Json &));
    static QWidget *lowRowUI(const Json &entry);
    static QWidget *expiryRowUI(const Json &entry);
    void fitScreen(QSize screen);

    ScreenWatch *m_watch = nullptr;
};
