/*
 * Lays out the date bar, the search button and the list of cancelled kitchen-ticket lines, and
 * keeps them in step with CancelKOTState. User actions go to the state, whose changed signal calls
 * rebuild() to refresh the dates, the page and, when needed, the rows. Two search buttons exist
 * from the start, and the window's shape decides which one is visible.
 */
#include "history/CancelKOTScreen.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/DateRangeBar.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *kotRowText(const QString &text, Qt::Alignment align)
{
    return PlainLabel::make(QString(), text, 18, false, align);
}

} // namespace

CancelKOTScreen::CancelKOTScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("cancelKots"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("cancel_order_kot"), this, m_scope));

    auto *bar = new DateRangeBar({QStringLiteral("dateBar"), ColorHelper::theme().primary});
    m_days = bar->addDayFields(this, [this](bool start) { selectDate(start); });
    m_barSearch = bar->addSearch(false, [this] { m_state.search(); });
    l->addWidget(bar);
    m_wideSearch = DateRangeBar::wideSearch([this] { m_state.search(); });
    l->addWidget(m_wideSearch);

    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("kotRows"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // This stretch stays the last item of the layout and pushes the rows to the top. rebuild()
    // relies on it both when clearing and when inserting.
    m_rowsLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_rows);
    m_body = new ReplyPages([this] { m_state.search(); });
    // The list is added after the pages ReplyPages brings itself, which gives it the index of
    // Body::List.
    m_body->addWidget(scroll);
    l->addWidget(m_body, 1);
    // Connected before the first search, because a search emits changed at once to show the busy
    // page.
    connect(&m_state, &CancelKOTState::changed, this, &CancelKOTScreen::rebuild);
    layoutSearch();
    rebuild();
    m_state.search();
}

int CancelKOTScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

QPushButton *CancelKOTScreen::searchButton() const
{
    // isVisibleTo() ignores whether the screen itself is shown yet, so the right button is found
    // even before the first show.
    return m_barSearch->isVisibleTo(this) ? m_barSearch : m_wideSearch;
}

void CancelKOTScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSearch();
}

void CancelKOTScreen::layoutSearch()
{
    // The shape is taken from the top-level window, not from this widget, which may cover only
    // part of it. Equal sides count as portrait: 800 by 800 shows the wide button.
    const QWidget *w = window();
    const bool landscape = w->width() > w->height();
    m_barSearch->setVisible(landscape);
    m_wideSearch->setVisible(!landscape);
}

void CancelKOTScreen::rebuild()
{
    m_days.show(m_state);
    // The cast works only while Body keeps the order of the pages in m_body.
    m_body->setCurrentIndex(int(m_state.body()));
    // The rows change only with a reply: a date changed without a search keeps them.
    const QList<CancelKOTState::Entry> &entries = m_state.entries();
    // m_rowsVersion starts at -1 and the state's counter at 0, so the first call always gets past
    // this check.
    if (m_rowsVersion == m_state.entriesVersion())
        return;
    m_rowsVersion = m_state.entriesVersion();
    // Stops at one item, so that the trailing stretch survives. With three rows the count goes
    // from 4 down to 1.
    while (m_rowsLayout->count() > 1) {
        QLayoutItem *item = m_rowsLayout->takeAt(0);
        // takeAt() hands over the layout item, and deleting the item would not delete its widget,
        // so both are deleted here.
        delete item->widget();
        delete item;
    }
    for (const CancelKOTState::Entry &e : entries) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("kotRow"));
        auto *v = new QVBoxLayout(row);
        v->setContentsMargins(16, 10, 16, 0);
        v->setSpacing(10);
        auto *h = new QHBoxLayout;
        h->addWidget(kotRowText(e.dish, Qt::AlignLeading), 1);
        h->addWidget(kotRowText(e.orderNo, Qt::AlignTrailing));
        v->addLayout(h);
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
        v->addWidget(rule);
        // Inserting at count minus one places each row just before the stretch, which keeps the
        // order of the entries.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    }
}

QCoro::Task<void> CancelKOTScreen::selectDate(bool start)
{
    return DateRangeBar::pickRangeDay(this, m_state, start);
}
