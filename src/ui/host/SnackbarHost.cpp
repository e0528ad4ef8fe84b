#include "ui/host/SnackbarHost.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

SnackbarHost::SnackbarHost(QWidget *host)
    : QWidget(host)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("velkoSnackbarHost"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#velkoSnackbarHost{background:#323232;border-radius:4px;}"
                                 "QLabel{color:white;background:transparent;}"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(16, 12, 16, 12);
    m_label->setFont(ColorHelper::font(16));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    l->addWidget(m_label);
    hide();
    host->installEventFilter(this);
}

SnackbarHost::~SnackbarHost() = default;

void SnackbarHost::showSnackBar(const SnackBar &bar)
{
    if (!bar.replaces.isEmpty()) {
        m_queue.removeAll(bar.replaces);
        // A message the newer one settles would trail the screen by seconds.
        if (!isHidden() && m_label->text() == bar.replaces) {
            m_queue.removeAll(bar.text);
            showNow(bar.text);
            return;
        }
    }
    // Hidden, not invisible: a message showing on a dialog that is closing still has its turn.
    if (isHidden()) {
        showNow(bar.text);
        return;
    }
    // The same words twice in a row say nothing more.
    if (bar.text != m_label->text() && !m_queue.contains(bar.text))
        m_queue.append(bar.text);
}

void SnackbarHost::showNow(const QString &text)
{
    m_label->setText(text);
    place();
    show();
    raise();
    if (!m_timer) {
        m_timer = Platform::clock().createTimer();
        connect(m_timer.get(), &ClockTimer::timeout, this, &SnackbarHost::next);
    }
    m_timer->start(kDisplayMs, false);
}

void SnackbarHost::next()
{
    if (m_queue.isEmpty()) {
        hide();
        return;
    }
    showNow(m_queue.takeFirst());
}

void SnackbarHost::takeOver(SnackbarHost &from)
{
    if (&from == this)
        return;
    QStringList texts = from.m_queue;
    if (!from.isHidden())
        texts.prepend(from.m_label->text());
    from.m_queue.clear();
    from.hide();
    for (const QString &text : texts)
        showSnackBar(SnackBar {text});
}

QString SnackbarHost::currentText() const
{
    return isVisible() ? m_label->text() : QString();
}

SnackbarHost *SnackbarHost::of(QWidget *w)
{
    if (!w)
        return nullptr;
    if (VelkoDialog *d = VelkoDialog::of(w))
        return d->snackbars();
    QWidget *win = w->window();
    if (auto *h = win->findChild<SnackbarHost *>(QStringLiteral("velkoSnackbarHost"), Qt::FindDirectChildrenOnly))
        return h;
    return new SnackbarHost(win);
}

bool SnackbarHost::eventFilter(QObject *o, QEvent *e)
{
    if (o == parent() && e->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(o, e);
}

// Where the host's shown buttons are, in its coordinates, as far as their parents let them show.
QList<QRect> SnackbarHost::buttonAreas() const
{
    QWidget *host = parentWidget();
    QList<QRect> areas;
    for (QAbstractButton *b : host->findChildren<QAbstractButton *>()) {
        // A dialog's buttons are that dialog's; its own host lifts over them.
        if (b->window() != host->window() || !b->isVisible() || isAncestorOf(b))
            continue;
        QRect r = b->rect().translated(b->mapTo(host, QPoint(0, 0)));
        for (QWidget *p = b->parentWidget(); p && p != host; p = p->parentWidget())
            r &= p->rect().translated(p->mapTo(host, QPoint(0, 0)));
        if (!r.isEmpty())
            areas.append(r);
    }
    return areas;
}

// Across the bottom, lifted above the buttons it would cover there (Save, Done): a press meant for
// one of them must never land on the message. Where they leave no room, at the top if that is
// free, else at the bottom after all.
void SnackbarHost::place()
{
    QWidget *host = parentWidget();
    const int margin = 16;
    const int width = qMin(host->width() - 2 * margin, 640);
    const int height = qMax(48, m_label->heightForWidth(width - 32) + 24);
    const int x = (host->width() - width) / 2;
    const QList<QRect> buttons = buttonAreas();
    const auto covers = [&](const QRect &band) {
        return std::any_of(buttons.begin(), buttons.end(), [&](const QRect &b) { return b.intersects(band); });
    };
    const int lowest = host->height() - margin;
    int bottom = lowest;
    for (bool moved = true; moved && bottom - height >= margin;) {
        moved = false;
        const QRect band(x, bottom - height, width, height);
        for (const QRect &b : buttons) {
            if (b.intersects(band)) {
                bottom = b.top() - margin / 2;
                moved = true;
            }
        }
    }
    if (bottom - height < margin)
        bottom = covers(QRect(x, margin, width, height)) ? lowest : margin + height;
    setGeometry(x, bottom - height, width, height);
}
