/*
 * Keeps the list, the divider and the pane in one row and shows the last two by the shape of the
 * window. open() leads either to select(), which waits a moment and then fills the pane, or to
 * openRoute(), which pushes a route and signals its result. Both are coroutines that may outlive
 * the frame, so each holds a guarded pointer to it across its wait.
 */
#include "ui/controls/ListDetailFrame.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

ListDetailFrame::ListDetailFrame(QWidget *list, QWidget *parent)
    : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(list, 3);
    auto *rule = new QFrame;
    rule->setObjectName(QStringLiteral("paneDivider"));
    rule->setFrameShape(QFrame::VLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    m_divider = rule;
    h->addWidget(m_divider);
    m_pane = new QWidget;
    m_pane->setObjectName(QStringLiteral("detailPane"));
    auto *pane = new QVBoxLayout(m_pane);
    pane->setContentsMargins(0, 0, 0, 0);
    h->addWidget(m_pane, 7);
    layoutBody();
}

bool ListDetailFrame::isLandscape() const
{
    // The top-level window is measured, not the frame, so widgets standing around the frame do not
    // sway the answer.
    const QWidget *w = window();
    return w->width() > w->height();
}

void ListDetailFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isLandscape() != m_landscape) {
        // m_landscape is updated in here before the signal goes out, so a receiver that calls
        // open() already gets the new behaviour.
        layoutBody();
        emit orientationChanged(m_landscape);
    }
}

void ListDetailFrame::layoutBody()
{
    m_landscape = isLandscape();
    auto *h = static_cast<QHBoxLayout *>(layout());
    // Index 0 is the list, set against the pane's stretch of 7; in portrait the other two are
    // hidden and take no width.
    h->setStretch(0, m_landscape ? 3 : 1);
    m_divider->setVisible(m_landscape);
    m_pane->setVisible(m_landscape);
    if (!m_landscape && m_detail) {
        m_detail->deleteLater();
        m_detail = nullptr;
    }
}

void ListDetailFrame::open(Navigator *navigator, Detail detail)
{
    if (m_landscape) {
        if (detail.pane)
            select(std::move(detail.pane));
        return;
    }
    if (navigator)
        openRoute(navigator, std::move(detail.route), std::move(detail.argument));
}

void ListDetailFrame::clearDetail()
{
    // Raising the count cancels a select() still waiting. If tap A made it 1 and tap B makes it 2,
    // A wakes holding 1, sees 2 and returns without building anything.
    ++m_tap;
    if (m_detail) {
        m_detail->hide();
        m_detail->deleteLater();
        m_detail = nullptr;
    }
}

QCoro::Task<void> ListDetailFrame::select(std::function<QWidget *()> make)
{
    // The pane is built afresh for every tap: cleared first, the tapped entry a moment later; a
    // later tap within that moment wins.
    clearDetail();
    const int tap = m_tap;
    QPointer<ListDetailFrame> self(this);
    co_await Platform::clock().delay(m_reselectDelayMs);
    // `self` has to be tested first, as the other two tests read members of the frame. The last
    // one covers a turn to portrait during the wait.
    if (!self || tap != m_tap || !m_landscape)
        co_return;
    m_detail = make();
    m_pane->layout()->addWidget(m_detail);
    m_detail->show();
}

QCoro::Task<void> ListDetailFrame::openRoute(Navigator *navigator, QString route, QVariant argument)
{
    QPointer<ListDetailFrame> self(this);
    const QVariant result = co_await navigator->pushNamed(route, argument);
    if (self)
        emit self->routeClosed(result);
}
