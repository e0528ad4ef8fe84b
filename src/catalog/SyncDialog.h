#pragma once

#include <QWidget>

class AppScope;

class SyncDialog : public QWidget
{
    Q_OBJECT
public:
    SyncDialog(AppScope &scope, bool fromHome, QWidget *parent = nullptr);
    bool fromHome() const { return m_fromHome; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_fromHome;
};
