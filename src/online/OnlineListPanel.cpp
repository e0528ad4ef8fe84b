/*
 * Shows one searchable list, as a tree of groups or as flat rows, on a page among the reply pages.
 * Typed text goes to the filter, and the view draws the filter's rows through the delegate. Around
 * a reset of the filter, keepPlace() notes the open groups and the scroll position and
 * restorePlace() brings them back, so new data does not throw the reader to the top.
 */
#include "online/OnlineListPanel.h"

#include "online/OnlineRowDelegate.h"
#include "online/OnlineSearchFilter.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"

#include <QListView>
#include <QScrollBar>
#include <QScroller>
#include <QTreeView>
#include <QVBoxLayout>

OnlineListPanel::OnlineListPanel(
    Rows rows, OnlineSearchFilter &filter, OnlineRowDelegate *delegate, std::function<void()> retry, QWidget *parent)
    : ReplyPages(std::move(retry), parent)
    , m_filter(filter)
    , m_delegate(delegate)
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(12, 12, 12, 0);
    l->setSpacing(8);
    m_text = new VelkoTextController({}, this);
    m_search = new VelkoSearch(m_text);
    m_search->setObjectName(QStringLiteral("onlineSearch"));
    connect(m_text, &VelkoTextController::textChanged, this, [this](const QString &text) { m_filter.setSearch(text); });
    l->addWidget(m_search);
    if (rows == Rows::Categories) {
        auto *tree = new QTreeView;
        tree->setHeaderHidden(true);
        tree->setUniformRowHeights(false);
        tree->setExpandsOnDoubleClick(false);
        tree->setAnimated(false);
        tree->setIndentation(16);
        connect(tree, &QTreeView::clicked, tree, [tree](const QModelIndex &index) {
            // Only a top-level row opens or closes; the rows below it have nothing to unfold.
            if (!index.parent().isValid())
                tree->setExpanded(index, !tree->isExpanded(index));
        });
        m_view = tree;
    } else {
        m_view = new QListView;
    }
    m_view->setObjectName(QStringLiteral("onlineRows"));
    // Has to come before the two connections below: Qt runs slots in the order they were
    // connected, and setModel() connects the view's own.
    m_view->setModel(&m_filter);
    // After the view's own handling of the reset, which closes every group.
    connect(&m_filter, &QAbstractItemModel::modelAboutToBeReset, this, &OnlineListPanel::keepPlace);
    connect(&m_filter, &QAbstractItemModel::modelReset, this, &OnlineListPanel::restorePlace);
    // setItemDelegate() does not take ownership, so the view is made the parent and deletes the
    // delegate with itself.
    delegate->setParent(m_view);
    m_view->setItemDelegate(delegate);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setFocusPolicy(Qt::NoFocus);
    QScroller::grabGesture(m_view->viewport(), QScroller::TouchGesture);
    l->addWidget(m_view, 1);
    addWidget(page);
}

void OnlineListPanel::keepPlace()
{
    m_open.clear();
    // Groups are remembered by their shown name, because rows and indexes do not outlast a reset.
    // Groups that share a name are therefore reopened together.
    if (QTreeView *t = tree())
        for (int row = 0; row < m_filter.rowCount(); ++row)
            if (const QModelIndex head = m_filter.index(row, 0); t->isExpanded(head))
                m_open << head.data(Qt::DisplayRole).toString();
    m_scroll = m_view->verticalScrollBar()->value();
}

void OnlineListPanel::restorePlace()
{
    if (QTreeView *t = tree())
        for (int row = 0; row < m_filter.rowCount(); ++row)
            if (const QModelIndex head = m_filter.index(row, 0); m_open.contains(head.data(Qt::DisplayRole).toString()))
                t->setExpanded(head, true);
    // Laid out now, so the scroll bar knows the rows' height before it is set back.
    m_view->doItemsLayout();
    // setValue() keeps to the bar's range, so if the list has become shorter the view ends at its
    // last rows.
    m_view->verticalScrollBar()->setValue(m_scroll);
}

QTreeView *OnlineListPanel::tree() const
{
    // Null for the flat list, which makes keepPlace() and restorePlace() skip the groups and
    // handle the scroll position alone.
    return qobject_cast<QTreeView *>(m_view);
}

void OnlineListPanel::showBody(OnlineListReply::Body body)
{
    // The values of Body double as page indexes, so the enum and the pages must keep the same
    // order.
    setCurrentIndex(int(body));
}
