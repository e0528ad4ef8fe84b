/*
 * Declares the decimal places page, two radios and a save button over a state object that holds
 * the choice.
 */
#pragma once

#include "itemmaster/SettingScreenState.h"

#include <QWidget>

class AppScope;
class ScreenWatch;
class VelkoButton;
class VelkoRadio;

// The outlet's number of decimal places (two or three), saved on the service.
class SettingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SettingScreen(AppScope &scope, QWidget *parent = nullptr);
    ~SettingScreen() override;

    SettingScreenState &state() { return m_state; }
    QWidget *titleBar() const { return m_bar; }
    VelkoRadio *twoRadio() const { return m_two; }
    VelkoRadio *threeRadio() const { return m_three; }
    VelkoButton *saveButton() const { return m_save; }

private:
    void redraw();

    AppScope &m_scope;
    // Built from the scope's order provider and keeps a reference to it, so the provider must
    // outlive this page.
    SettingScreenState m_state;
    // Kept so the destructor can remove it as event filter.
    ScreenWatch *m_watch = nullptr;
    QWidget *m_bar = nullptr;
    VelkoRadio *m_two;
    VelkoRadio *m_three;
    VelkoButton *m_save;
};
