/*
 * Lists orders and puts a note in the list's place while there are no rows. The state decides
 * twice: its body picks the page of m_body, and its list part picks between note and rows inside
 * the list page. The refresh button, the retry and a route closing in the frame all start the same
 * reload, whose changed signals end in rebuild.
 */
#include "history/FOCOrderList.h"

#include "core/AppLocalizations.h"
#include "history/FOCOrderDetailScreen.h"
#include "ui/controls/ListDetailFrame.h"
#include "history/ServerRowList.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

FOCOrderList::FOCOrderList(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("focOrderList"));
    m_refresh = velkoAppBar::textAction(QStringLiteral("refresh"), tr_("txt_refresh"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_state.reload(); });
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("item_foc_order"), this, m_scope,
        {m_refresh}));

    // Note and list share this column with equal stretch. rebuild shows just one of them, which
    // then fills the whole height.
    auto *listPart = new QWidget;
    auto *col = new QVBoxLayout(listPart);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("listNote"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_note->setFont(ColorHelper::font(18));
    col->addWidget(m_note, 1);
    m_list = ServerRowList::make(&m_state.model());
    connect(m_list, &QListView::clicked, this, &FOCOrderList::open);
    col->addWidget(m_list, 1);

    m_body = new ReplyPages([this] { m_state.reload(); });
    // The frame gets the column, not the bare list, so the note appears on the list's side and a
    // detail pane can stay beside it.
    m_frame = new ListDetailFrame(listPart);
    m_body->addWidget(m_frame);
    l->addWidget(m_body, 1);
    connect(m_frame, &ListDetailFrame::routeClosed, this, [this] { m_state.reload(); });
    connect(&m_state, &FOCOrderListState::changed, this, &FOCOrderList::rebuild);
    // Last, because rebuild runs within this call and uses the body, the list and the note.
    m_state.reload();
}

int FOCOrderList::bodyIndex() const
{
    return m_body->currentIndex();
}

void FOCOrderList::rebuild()
{
    using Part = FOCOrderListState::ListPart;
    m_body->setCurrentIndex(int(m_state.body()));
    const Part part = m_state.listPart();
    m_list->setVisible(part == Part::Rows);
    m_note->setVisible(part != Part::Rows);
    // Set even when rows are shown; the label is hidden then, so the no-data text goes unseen.
    m_note->setText(part == Part::Loading ? tr_("loading_data") + QStringLiteral("...") : tr_("txt_no_data"));
}

void FOCOrderList::open(const QModelIndex &index)
{
    const OrderRowsModel::Row *row = m_state.model().row(index.row());
    if (!row)
        return;
    // Copied, because a reload clears the rows while the detail may still be built or open.
    const QString id = row->orderId;
    QPointer<FOCOrderList> self(this);
    m_frame->open(m_scope.navigator(), {QStringLiteral("FOCOrderDetail"), id, [self, id]() -> QWidget * {
                                            const bool embedded = true;
                                            return new FOCOrderDetailScreen(self->m_scope, id, embedded);
                                        }});
}
