#pragma once

#include "ui/host/VelkoDialog.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QWindow>
#include <cstdlib>
#include <utility>

// Whether a click at `p` of `win` lands on `w` or on a part of it.
inline bool clickLandsOn(QWidget *win, QPoint p, QWidget *w)
{
    QWidget *hit = win->childAt(p);
    return hit ? (hit == w || w->isAncestorOf(hit)) : w == win;
}

// Clicks a widget the way the window system would, so modal blocking applies.
inline void tapThroughWindow(QWidget *w, QPoint at = QPoint(-1, -1))
{
    QPointer<QWidget> target(w);
    QPointer<QWidget> win(w->window());
    // Widgets just added to a shown window appear on the next turn of the event loop.
    QCoreApplication::processEvents();
    // That turn may have redrawn the page: a test that taps a widget it no longer shows fails
    // here rather than crash.
    if (!target || !win) {
        QTest::qFail("the widget to tap was deleted before the tap", __FILE__, __LINE__);
        return;
    }
    const QPoint local = at == QPoint(-1, -1) ? w->rect().center() : at;
    // A part just shown may still be moving into place on a loaded machine: wait (briefly) until
    // the click would land on it; a test tapping a covered widget on purpose taps after the wait.
    (void)QTest::qWaitFor(
        [&] {
            if (!target || !win)
                return true;
            if (QLayout *l = win->layout())
                l->activate();
            return clickLandsOn(win, target->mapTo(win, local), target);
        },
        2000);
    if (!target || !win) {
        QTest::qFail("the widget to tap was deleted before the tap", __FILE__, __LINE__);
        return;
    }
    const QPoint p = target->mapTo(win, local);
    QTest::mouseClick(win->windowHandle(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents();
}

// Taps a part of a scrolled form once it is scrolled into sight and in place.
inline void tapInSight(QWidget *part)
{
    QPointer<QWidget> target(part);
    (void)QTest::qWaitFor(
        [&] {
            if (!target)
                return true;
            QWidget *win = target->window();
            if (QLayout *l = win->layout())
                l->activate();
            for (QWidget *p = target->parentWidget(); p; p = p->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(p))
                    scroll->ensureWidgetVisible(target);
            return clickLandsOn(win, target->mapTo(win, target->rect().center()), target);
        },
        5000);
    if (!target) {
        QTest::qFail("the widget to tap was deleted before the tap", __FILE__, __LINE__);
        return;
    }
    tapThroughWindow(target);
}

inline VelkoDialog *topDialog()
{
    const auto open = VelkoDialog::openDialogs();
    return open.isEmpty() ? nullptr : open.last();
}

// Closes every open dialog without a value, as a test's cleanup does before it awaits them.
inline void dismissAllDialogs()
{
    for (VelkoDialog *d : VelkoDialog::openDialogs())
        d->dismiss();
}

// The widget is whole and inside its window: nothing of it runs off the screen.
inline bool wholeInWindow(const QWidget *w)
{
    return w->window()->rect().contains(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
}

// The line edit shows its whole text: with the cursor at its end nothing scrolls out at the
// start. (A line edit scrolls as it paints: each place is read after a paint.)
inline bool wholeTextShows(QLineEdit *edit)
{
    const int was = edit->cursorPosition();
    const auto cursorAt = [edit](int position) {
        edit->setCursorPosition(position);
        (void)edit->grab();
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int end = cursorAt(int(edit->text().size()));
    const int start = cursorAt(0);
    edit->setCursorPosition(was);
    return std::abs(end - start) >= edit->fontMetrics().horizontalAdvance(edit->text()) - 1;
}

// The part of the top dialog when it is a T.
template <typename T> T *topDialogPart()
{
    VelkoDialog *d = topDialog();
    return d ? qobject_cast<T *>(d->part()) : nullptr;
}

// The push button inside `in` that shows `text`, or nullptr.
inline QPushButton *buttonWithText(QWidget *in, const QString &text)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The shown label inside `in` that reads `text`, or nullptr.
inline QLabel *labelWithText(QWidget *in, const QString &text)
{
    for (QLabel *l : in->findChildren<QLabel *>())
        if (l->text() == text && l->isVisible())
            return l;
    return nullptr;
}

// Saves a picture of `page` as <name>.png in the folder TAVIKORN_SCREENSHOTS names, when it names one.
inline void saveScreenshot(QWidget *page, const QString &name)
{
    const QString dir = qEnvironmentVariable("TAVIKORN_SCREENSHOTS");
    if (!dir.isEmpty())
        page->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// A small red PNG, as a picture server would send it.
inline QByteArray pngBytes(QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Lets queued closes and deferred deletes run.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The first and last columns of `area` in `image` that hold a light pixel, as white text on a
// bar paints them; (-1, -1) when there is none.
inline std::pair<int, int> lightColumns(const QImage &image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixelColor(x, y).lightness() > 200) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// How many pixels of `w` as it paints itself are light (lightness over 200): white text or icons,
// or a light panel behind them.
inline int lightPixels(QWidget *w)
{
    const QImage image = w->grab().toImage();
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            light += QColor(image.pixel(x, y)).lightness() > 200 ? 1 : 0;
    return light;
}

// Where the ink of a label's first line lies: -1 all left of the middle, 1 all right, 0 across.
inline int inkSide(QLabel *label)
{
    const QImage img = label->grab().toImage();
    const QColor bg = img.pixelColor(0, 0);
    int left = img.width(), right = -1;
    for (int y = 0; y < label->fontMetrics().height() && y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != bg) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    if (right < img.width() / 2)
        return -1;
    return left > img.width() / 2 ? 1 : 0;
}

// The texts that labels in `root` (and `root` itself, when a label) draw as markup rather than as
// typed: "a <i>b</i>" in italics. Empty when every label shows its text as it is.
inline QStringList drawnAsMarkup(QWidget *root)
{
    QList<QLabel *> labels = root->findChildren<QLabel *>();
    if (auto *self = qobject_cast<QLabel *>(root))
        labels.prepend(self);
    QStringList out;
    for (const QLabel *l : labels)
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            out << l->text();
    return out;
}
