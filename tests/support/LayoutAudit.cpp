#include "LayoutAudit.h"

#include "core/api_service.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

namespace {

// --- What a user would call broken, read off the widgets -------------------------------------

bool isViewport(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

// Scroll bars and their containers belong to the scroll area; the audit looks at what they scroll.
bool inScrollBar(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<const QScrollBar *>(p) || p->objectName() == u"qt_scrollarea_vcontainer"_qs
            || p->objectName() == u"qt_scrollarea_hcontainer"_qs)
            return true;
    return false;
}

bool laidOutIn(const QLayout *layout, const QWidget *w)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && laidOutIn(item->layout(), w)))
            return true;
    }
    return false;
}

// A widget placed over the others by hand (a drawer, a scrim, a snackbar) starts a layer of its own;
// what is laid out side by side is compared within its layer.
const QWidget *layerOf(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        const QWidget *parent = p->parentWidget();
        if (!parent || isViewport(p) || isViewport(parent))
            continue;
        if (!laidOutIn(parent->layout(), p))
            return p;
    }
    return window;
}

bool audited(const QWidget *w, const QWidget *window)
{
    if (!w->isVisibleTo(window) || w->size().isEmpty() || inScrollBar(w))
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

QString describe(const QWidget *w)
{
    QString text;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    return QStringLiteral("%1 \"%2\" \"%3\"").arg(w->metaObject()->className(), w->objectName(), text.left(40));
}

// Cut: not wholly inside each of its ancestors (inside a scroll area: inside what it scrolls), or
// smaller than it needs for its text.
QString cut(const QWidget *w, const QWidget *window)
{
    if (w->hasHeightForWidth() && w->height() + 1 < w->heightForWidth(w->width()))
        return QStringLiteral("%1 is %2 high, needs %3")
            .arg(describe(w))
            .arg(w->height())
            .arg(w->heightForWidth(w->width()));
    const QSize least = w->minimumSizeHint();
    const auto *label = qobject_cast<const QLabel *>(w);
    // A scaled picture takes the size it is given.
    const bool wraps = label && (label->wordWrap() || label->hasScaledContents());
    if (!wraps && least.isValid() && (w->width() + 1 < least.width() || w->height() + 1 < least.height()))
        return QStringLiteral("%1 is %2x%3, needs %4x%5")
            .arg(describe(w))
            .arg(w->width())
            .arg(w->height())
            .arg(least.width())
            .arg(least.height());
    QRect r = w->geometry();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (isViewport(p))
            return {};
        if (!p->rect().adjusted(-1, -1, 1, 1).contains(r))
            return QStringLiteral("%1 at %2,%3 %4x%5 runs out of %6")
                .arg(describe(w))
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(describe(p));
        if (p == window)
            break;
        r.translate(p->pos());
    }
    return {};
}

// The part of the widget the window shows, in window coordinates.
QRect shown(const QWidget *w, const QWidget *window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

bool related(const QWidget *a, const QWidget *b)
{
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

QList<QRect> geometries(const QWidget *window)
{
    QList<QRect> out {window->geometry()};
    for (const QWidget *w : window->findChildren<QWidget *>())
        out.append(w->isVisibleTo(window) ? w->geometry() : QRect());
    return out;
}

void runLayouts()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace

namespace LayoutAudit {

QStringList problems(const QWidget *window)
{
    QStringList out;
    QList<const QWidget *> checked;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!audited(w, window))
            continue;
        if (const QString c = cut(w, window); !c.isEmpty())
            out.append(u"cut: "_qs + c);
        checked.append(w);
    }
    for (qsizetype i = 0; i < checked.size(); ++i) {
        for (qsizetype j = i + 1; j < checked.size(); ++j) {
            const QWidget *a = checked.at(i);
            const QWidget *b = checked.at(j);
            if (related(a, b) || layerOf(a, window) != layerOf(b, window))
                continue;
            const QRect both = shown(a, window) & shown(b, window);
            if (both.width() > 1 && both.height() > 1)
                out.append(u"overlap: "_qs + describe(a) + u" and "_qs + describe(b));
        }
    }
    return out;
}

bool settled(const QWidget *window)
{
    runLayouts();
    const QList<QRect> before = geometries(window);
    runLayouts();
    return geometries(window) == before;
}

bool atRest(const QWidget *window)
{
    return api_service::inFlight() == 0 && settled(window);
}

bool inShard(int row)
{
    static const auto shard = [] {
        const QStringList parts = qEnvironmentVariable("TAVIKORN_SHARD").split(u'/');
        bool indexOk = false;
        bool countOk = false;
        const int index = parts.value(0).toInt(&indexOk);
        const int count = parts.value(1).toInt(&countOk);
        return parts.size() == 2 && indexOk && countOk && count > 0 ? std::pair {index, count} : std::pair {0, 1};
    }();
    return row % shard.second == shard.first;
}

} // namespace LayoutAudit
