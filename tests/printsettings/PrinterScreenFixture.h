#pragma once

#include "RouteWindow.h"
#include "TestMain.h"
#include "printsettings/KitchenCategoryScreen.h"
#include "printsettings/PrinterScreen.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <optional>

// The printer screens in a route window over a plain first page, so that a screen closing shows
// as a pop with its result.
struct PrinterWindow : RouteWindow {
    explicit PrinterWindow(const QStringList &installation = {})
        : RouteWindow(installation)
    {
        nav.push(new QWidget, QStringLiteral("Base"));
    }

    // The setup screen for a route argument once it shows its stored printer; nullptr otherwise.
    PrinterScreen *openPrinter(const QVariant &argument, QSize size = QSize(1000, 800))
    {
        if (!show(size))
            return nullptr;
        m_value.reset();
        m_result.emplace(nav.pushNamed(QStringLiteral("PrinterScreen"), argument));
        QPointer<PrinterScreen> screen = qobject_cast<PrinterScreen *>(nav.currentPage());
        if (!screen || !QTest::qWaitFor([&] { return screen && screen->isLoaded(); }))
            return nullptr;
        settle();
        return screen;
    }

    KitchenCategoryScreen *openCategories(QSize size = QSize(1000, 800))
    {
        if (!show(size))
            return nullptr;
        m_value.reset();
        m_result.emplace(nav.pushNamed(QStringLiteral("CategoryKitchenPrinterScreen")));
        return qobject_cast<KitchenCategoryScreen *>(nav.currentPage());
    }

    // What the screen opened last closed with; none while it is open.
    std::optional<QVariant> result()
    {
        if (!m_value && m_result && m_result->isReady())
            m_value = runTask(std::move(*m_result));
        return m_value;
    }

private:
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

// The looks the screens' pictures are taken in, each at a small and a large window.
inline void addLooksAndSizes()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QSize>("size");
    for (const char *look : {"light", "dark", "rtl"}) {
        QTest::addRow("%s small", look) << look << QSize(480, 800);
        QTest::addRow("%s large", look) << look << QSize(1366, 768);
    }
}

inline QVariantMap printerArgs(const QString &tag, const QVariant &kp = {}, const QString &screen = {})
{
    QVariantMap m {{QStringLiteral("tag"), tag}, {QStringLiteral("kp"), kp}};
    if (!screen.isEmpty())
        m.insert(QStringLiteral("screen"), screen);
    return m;
}
