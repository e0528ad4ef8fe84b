#pragma once

#include "signin/HomeDrawerModel.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class AppScope;
class QVBoxLayout;
class QLabel;

// The side menu of the home screen; the dine-in screen shows it in a dialog (dialog mode).
class HomeDrawer : public QWidget
{
    Q_OBJECT
public:
    struct Host {
        QWidget *frame = nullptr; // dialogs and screens opened after a wait hang on it
        std::function<void()> close; // closes the drawer (or its dialog)
        std::function<void()> refresh;
        std::function<void()> sync;
        std::function<void()> logout;
        std::function<void()> restoreQueue;
        bool dialogMode = false;
    };
    HomeDrawer(AppScope &scope, Host host, QWidget *parent = nullptr);

    // Reads the settings (10 ms after creation) and rebuilds the list.
    void getData();
    QList<HomeDrawerModel::Item> items() const { return m_items; }
    // Runs an entry as a tap does: the menu closes first.
    void activate(HomeDrawerModel::Entry entry);

    QCoro::Task<void> checkOpeningBal(QString kind);
    QCoro::Task<bool> openPinDialog(QString title, QString entryPinKey);

private:
    void rebuild();
    void openRoute(const QString &name, const QVariant &argument = {});
    void cashEntry(const QString &kind);

    AppScope &m_scope;
    Host m_host;
    HomeDrawerModel::Settings m_settings;
    QList<HomeDrawerModel::Item> m_items;
    QLabel *m_business;
    QVBoxLayout *m_list;
};
