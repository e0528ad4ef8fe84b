#pragma once

#include <QWidget>

class AppScope;
class QPushButton;

// Lets a kitchen manager pick the cloud kitchen or the multiple kitchen display.
class ChooseKitchenDialog : public QWidget
{
    Q_OBJECT
public:
    // replaceStack: the chosen kitchen screen replaces the whole route stack (from the start-up).
    explicit ChooseKitchenDialog(AppScope &scope, QWidget *parent = nullptr, bool replaceStack = false);

    QPushButton *cloudButton() const { return m_cloud; }
    QPushButton *multipleButton() const { return m_multiple; }

private:
    void open(const QString &route);

    AppScope &m_scope;
    bool m_replaceStack;
    QPushButton *m_cloud;
    QPushButton *m_multiple;
};
