#include "history/CancelKOTScreen.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *kotRowText(const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text);
    l->setFont(ColorHelper::font(18));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setWordWrap(true);
    return l;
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
    l->addWidget(velkoAppBar::backBar(tr_("cancel_order_kot"), this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    }));

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("dateBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#dateBar{background:%1;}").arg(ColorHelper::theme().primary.name()));
    auto *b = new QHBoxLayout(bar);
    b->setContentsMargins(12, 8, 12, 8);
    b->setSpacing(12);
    m_startText = new VelkoTextController({}, this);
    m_endText = new VelkoTextController({}, this);
    m_startField = new VelkoIconField(
        tr_("txt_start_date"), VelkoIcons::Calendar, [this] { selectDate(true); }, m_startText);
    m_startField->setObjectName(QStringLiteral("startDate"));
    m_endField = new VelkoIconField(
        tr_("txt_end_date"), VelkoIcons::Calendar, [this] { selectDate(false); }, m_endText);
    m_endField->setObjectName(QStringLiteral("endDate"));
    b->addWidget(m_startField, 1);
    b->addWidget(m_endField, 1);
    m_barSearch = new QPushButton(tr_("txt_search"));
    m_barSearch->setObjectName(QStringLiteral("barSearch"));
    m_barSearch->setFlat(true);
    m_barSearch->setFont(ColorHelper::font(18, true));
    m_barSearch->setMinimumHeight(48);
    m_barSearch->setCursor(Qt::PointingHandCursor);
    connect(m_barSearch, &QPushButton::clicked, this, [this] { m_state.search(); });
    b->addWidget(m_barSearch);
    l->addWidget(bar);
    m_wideSearch = new VelkoButton(tr_("txt_search"), [this] { m_state.search(); });
    m_wideSearch->setObjectName(QStringLiteral("wideSearch"));
    l->addWidget(m_wideSearch);

    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("kotRows"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_rows);
    m_body = new ReplyPages([this] { m_state.search(); });
    m_body->addWidget(scroll);
    l->addWidget(m_body, 1);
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
    return m_barSearch->isVisibleTo(this) ? m_barSearch : m_wideSearch;
}

void CancelKOTScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSearch();
}

void CancelKOTScreen::layoutSearch()
{
    const QWidget *w = window();
    const bool landscape = w->width() > w->height();
    m_barSearch->setVisible(landscape);
    m_wideSearch->setVisible(!landscape);
}

void CancelKOTScreen::rebuild()
{
    m_startText->setText(m_state.startText());
    m_endText->setText(m_state.endText());
    m_body->setCurrentIndex(int(m_state.body()));
    // The rows change only with a reply: a date changed without a search keeps them.
    const QList<CancelKOTState::Entry> &entries = m_state.entries();
    if (m_rowsVersion == m_state.entriesVersion())
        return;
    m_rowsVersion = m_state.entriesVersion();
    while (m_rowsLayout->count() > 1) {
        QLayoutItem *item = m_rowsLayout->takeAt(0);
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
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    }
}

QCoro::Task<void> CancelKOTScreen::selectDate(bool start)
{
    QPointer<CancelKOTScreen> self(this);
    const QDate current = start ? m_state.startDate() : m_state.endDate();
    const std::optional<QDate> day = co_await velkoCustom::chooseDate(this, current, CancelKOTState::lastPickableDay());
    if (!self || !day)
        co_return;
    if (start)
        m_state.setStartDate(*day);
    else
        m_state.setEndDate(*day);
}
