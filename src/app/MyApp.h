#pragma once

#include <QWidget>
#include <memory>

class AppScope;
class Navigator;
class QStackedWidget;
class WidgetUiHook;

// The application root and its window: the route stack, the theme, the language and the text
// direction of MirethAppModel. Blank until the model has read its settings, then the splash screen.
class MyApp : public QWidget
{
    Q_OBJECT
public:
    explicit MyApp(AppScope &scope, QWidget *parent = nullptr);
    ~MyApp() override;

    Navigator &navigator() { return *m_navigator; }

    // Title, a size that fits the screen's free area, centred.
    void setUpWindow();

private:
    void rebuild();

    AppScope &m_scope;
    QStackedWidget *m_stack;
    Navigator *m_navigator;
    std::unique_ptr<WidgetUiHook> m_uiHook;
    bool m_started = false;
    int m_appliedTheme = -1;
    QString m_appliedLocale;
};
