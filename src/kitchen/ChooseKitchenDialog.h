#pragma once

#include <QWidget>

class AppScope;
class QPushButton;

// Lets a kitchen manager pick the cloud kitchen or the multiple kitchen display.
class ChooseKitchenDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ChooseKitchenDialog(AppScope &scope, QWidget *parent = nullptr);

    QPushButton *cloudButton() const { return m_cloud; }
    QPushButton *multipleButton() const { return m_multiple; }

private:
    void open(const QString &route);

    AppScope &m_scope;
    QPushButton *m_cloud;
    QPushButton *m_multiple;
};
