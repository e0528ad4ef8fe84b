#pragma once

#include "../ui/UiTestHelpers.h"
#include "TestMain.h"
#include "app/AppScope.h"
#include "app/Navigator.h"
#include "app/RouteGenerator.h"
#include "printsettings/KitchenCategoryScreen.h"
#include "printsettings/PrinterScreen.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <optional>

// A shown window whose routes are the terminal's own, over a plain first page, so that a screen
// closing shows as a pop with its result.
class PrinterWindow
{
public:
    explicit PrinterWindow(QSize size = QSize(1000, 800))
    {
        m_scope.setNavigator(&m_nav);
        m_stack.resize(size);
        m_stack.show();
        m_nav.pushNamed(QStringLiteral("Base"));
    }
    ~PrinterWindow() { settle(); }

    Navigator &nav() { return m_nav; }
    QStackedWidget &stack() { return m_stack; }

    // The setup screen for a route argument once it shows its stored printer; nullptr otherwise.
    PrinterScreen *openPrinter(const QVariant &argument)
    {
        m_value.reset();
        m_result.emplace(m_nav.pushNamed(QStringLiteral("PrinterScreen"), argument));
        QPointer<PrinterScreen> screen = qobject_cast<PrinterScreen *>(m_nav.currentPage());
        if (!screen || !QTest::qWaitForWindowExposed(&m_stack))
            return nullptr;
        if (!QTest::qWaitFor([&] { return screen && screen->isLoaded(); }))
            return nullptr;
        settle();
        return screen;
    }

    KitchenCategoryScreen *openCategories()
    {
        m_value.reset();
        m_result.emplace(m_nav.pushNamed(QStringLiteral("CategoryKitchenPrinterScreen")));
        auto *screen = qobject_cast<KitchenCategoryScreen *>(m_nav.currentPage());
        return screen && QTest::qWaitForWindowExposed(&m_stack) ? screen : nullptr;
    }

    // What the screen opened last closed with; none while it is open.
    std::optional<QVariant> result()
    {
        if (!m_value && m_result && m_result->isReady())
            m_value = runTask(std::move(*m_result));
        return m_value;
    }

private:
    AppScope m_scope;
    QStackedWidget m_stack;
    Navigator m_nav {&m_stack, [this](const QString &name, const QVariant &argument) -> QWidget * {
                         if (name == u"Base")
                             return new QWidget;
                         return RouteGenerator::generateRoute({name, argument}, m_scope);
                     }};
    std::optional<QCoro::Task<QVariant>> m_result;
    std::optional<QVariant> m_value;
};

// Taps a widget of a scrolling page once it is scrolled into view.
inline void tapShown(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(p)) {
            scroll->ensureWidgetVisible(w);
            break;
        }
    }
    tapThroughWindow(w);
}

// Taps a row of the setup screen once it is shown.
inline bool tapRow(PrinterScreen *screen, const QString &name)
{
    QAbstractButton *row = nullptr;
    if (!QTest::qWaitFor([&] { return (row = screen->row(name)) && row->isVisible(); }))
        return false;
    tapShown(row);
    settle();
    return true;
}

inline void retype(VelkoTextField *field, const QString &text)
{
    QLineEdit *edit = field->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline QVariantMap printerArgs(const QString &tag, const QVariant &kp = {}, const QString &screen = {})
{
    QVariantMap m {{QStringLiteral("tag"), tag}, {QStringLiteral("kp"), kp}};
    if (!screen.isEmpty())
        m.insert(QStringLiteral("screen"), screen);
    return m;
}
