/*
 * Draws a list whose rows and load state live in MasterListState, and opens the form for adding or
 * for a tapped row. Each change signal of the state leads to rebuild, which picks the page and
 * makes all row widgets anew. A closed form hands its result to the state, which decides whether
 * to load again; such a load comes back here through the same signal.
 */
#include "itemmaster/MasterListScreen.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/MenuRow.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/ScrollAreas.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/WrapLabel.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A row that takes a tap anywhere on it.
MenuRow *masterRowTap(QWidget *content, std::function<void()> tap)
{
    // The tap function is empty when the list's rows open no form.
    auto *r = new MenuRow(QString(), std::move(tap));
    auto *l = new QVBoxLayout(r);
    l->setContentsMargins(16, 0, 16, 0);
    l->setSpacing(0);
    l->addWidget(content);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    l->addWidget(line);
    r->setMinimumHeight(56);
    return r;
}

} // namespace

// The state is built from m_setup, not from the parameter, which has been moved from by then. This
// relies on m_setup being declared before m_state.
MasterListScreen::MasterListScreen(AppScope &scope, Setup setup, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_setup(std::move(setup))
    , m_state(m_setup.read, m_setup.options)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_bar = velkoAppBar::routeBackBar(tr_(qPrintable(m_setup.titleKey)), this, m_scope);
    l->addWidget(m_bar);

    m_body = new ReplyPages([this] { m_state.retry(); });
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(0);
    auto *addRow = new QHBoxLayout;
    addRow->setContentsMargins(16, 0, 16, 8);
    if (m_setup.headerStart)
        addRow->addWidget(m_setup.headerStart());
    addRow->addStretch(1);
    if (m_setup.actions) {
        addRow->addWidget(m_setup.actions());
        addRow->addSpacing(12);
    }
    m_add = new VelkoAddBtn(tr_(qPrintable(m_setup.addKey)), [this] { openForm(std::nullopt); });
    addRow->addWidget(m_add);
    column->addLayout(addRow);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addStretch(1);
    // The list never scrolls sideways: what it holds fits the width it is given.
    m_body->addWidget(ScrollAreas::upDown(content));
    l->addWidget(m_body, 1);

    connect(&m_state, &MasterListState::changed, this, &MasterListScreen::rebuild);
    // Watched once every part exists: the watch answers the events of building it.
    m_watch = new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); });
    fitScreen(m_watch->screen());
    // Drawn once before the first load, so the busy page stands there even while open() waits out
    // its delay. The signal is connected earlier because load() emits before its first await.
    rebuild();
    m_state.open();
}

MasterListScreen::~MasterListScreen()
{
    // Nothing answers the events of tearing the parts down.
    removeEventFilter(m_watch);
}

QLabel *MasterListScreen::rowText(const QString &text, const QString &name)
{
    auto *l = new WrapLabel(text);
    l->setObjectName(name);
    l->setFont(ColorHelper::font(16));
    l->setMinimumHeight(48);
    return l;
}

QList<QWidget *> MasterListScreen::rows() const
{
    QList<QWidget *> out;
    // Layout items without a widget are skipped, so the result holds row widgets only.
    for (int i = 0; i < m_rows->count(); ++i)
        if (QWidget *w = m_rows->itemAt(i)->widget())
            out.append(w);
    return out;
}

void MasterListScreen::rebuild()
{
    // The enum value is the page index: Rows is 3, so the scrolling content has to be the page at
    // index 3.
    m_body->setCurrentIndex(int(m_state.body()));
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // Deleted later, since a rebuild can be reached from an event that one of these rows is
        // still handling. The layout item itself belongs to the caller after takeAt and is deleted
        // at once.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const Json &record : m_state.rows()) {
        // Such a row goes in as it is, without the divider, side margins and minimum height that
        // masterRowTap adds.
        if (m_setup.rowTakesTaps) {
            m_rows->addWidget(m_setup.row(record));
            continue;
        }
        // The tap runs long after this loop, when a load may have replaced the state's rows, so it
        // holds its own copy of the record.
        const Json copy = record;
        std::function<void()> tap;
        if (m_setup.rowsOpenForm)
            tap = [this, copy] { openForm(copy); };
        m_rows->addWidget(masterRowTap(m_setup.row(record), std::move(tap)));
    }
}

void MasterListScreen::fitScreen(QSize screen)
{
    // The title bar only in portrait: in landscape the item master's menu stands beside.
    m_bar->setVisible(ScreenWatch::isPortrait(screen));
}

QCoro::Task<void> MasterListScreen::openForm(std::optional<Json> record)
{
    QPointer<MasterListScreen> self(this);
    const bool fromRow = record.has_value();
    QWidget *form = m_setup.form(record, this);
    const std::optional<QVariant> result = co_await velkoAlert::openAlertDialog(this, form);
    // The state is a member of the screen and goes with it, so nothing may be reported once the
    // screen is gone.
    if (!self)
        co_return;
    m_state.formClosed(result, fromRow);
}
