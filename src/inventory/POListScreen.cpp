/*
 * Shows the purchase orders under a status button, two date fields and a search button, and opens
 * a tapped order in a list-and-detail frame. The widgets hold no data of their own: clicks change
 * POListState, its changed() signal runs rebuild(), and rebuild() sets the page, texts and
 * visibility from the state. Choosing a status does not read the list; the search button, the
 * retry and an acceptance in the detail do. The constructor creates the widgets first and starts
 * the state last.
 */
#include "inventory/POListScreen.h"

#include "core/AppLocalizations.h"
#include "inventory/PODetailScreen.h"
#include "inventory/PORowDelegate.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/DateRangeBar.h"
#include "ui/controls/ListDetailFrame.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/dialogs/ChooseListDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A label to lie on the status button. Plain text keeps markup characters in a translation visible
// as typed, and letting mouse events through makes a click on the words reach the button beneath.
QLabel *poBarText(const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(18));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

POListScreen::POListScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("poList"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("stock_accept"), this, m_scope));

    auto *listPart = new QWidget;
    listPart->setObjectName(QStringLiteral("poListPart"));
    auto *col = new QVBoxLayout(listPart);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // The whole bar is one button: the heading, the chosen status, the arrow.
    m_statusBar = new QPushButton;
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setMinimumHeight(52);
    m_statusBar->setCursor(Qt::PointingHandCursor);
    m_statusBar->setFlat(true);
    // The second colour is the first one darkened; using it for focus too shows a keyboard user
    // where they are.
    m_statusBar->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;}"
                                              "QPushButton:pressed,QPushButton:focus{background:%2;}")
                                   .arg(QColor(ColorHelper::GRAYCLR).name(), QColor(ColorHelper::GRAYCLR).darker(130).name()));
    auto *bar = new QHBoxLayout(m_statusBar);
    bar->setContentsMargins(16, 0, 12, 0);
    bar->setSpacing(8);
    bar->addWidget(poBarText(tr_("txt_duration"), Qt::AlignLeading));
    m_statusChosen = poBarText(QString(), Qt::AlignTrailing);
    m_statusChosen->setObjectName(QStringLiteral("statusChosen"));
    // The stretch gives this label the spare width, which pushes the arrow to the trailing edge.
    bar->addWidget(m_statusChosen, 1);
    auto *arrow = new QLabel;
    arrow->setPixmap(VelkoIcons::pixmap(VelkoIcons::ArrowDown, Qt::white, 24));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->addWidget(arrow);
    connect(m_statusBar, &QPushButton::clicked, this, [this] { chooseStatus(); });
    col->addWidget(m_statusBar);

    auto *dates = new DateRangeBar({QStringLiteral("dateBar"), ColorHelper::color(ColorHelper::BASECLR)});
    m_days = dates->addDayFields(this, [this](bool start) { selectDate(start); });
    col->addWidget(dates);

    m_search = new VelkoButton(tr_("txt_search"), [this] { m_state.search(); });
    m_search->setObjectName(QStringLiteral("poSearch"));
    col->addWidget(m_search);

    m_busy = new QWidget;
    auto *busyRow = new QVBoxLayout(m_busy);
    busyRow->setContentsMargins(0, 16, 0, 16);
    busyRow->addWidget(new VelkoSpinner(ColorHelper::theme().secondary), 0, Qt::AlignHCenter);
    col->addWidget(m_busy);
    // The view reads the model inside m_state directly, so a new set of orders reaches it through
    // the model's reset and not through rebuild().
    m_list = PORowDelegate::makeList(&m_state.orders());
    m_list->setObjectName(QStringLiteral("poRows"));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openRow(index.row()); });
    col->addWidget(m_list, 1);
    // While the list is hidden this spacer takes the free height and keeps the controls at the
    // top. With the list visible, its stretch of 1 wins over the 0 here.
    col->addStretch(0);

    m_body = new ReplyPages([this] { m_state.search(); });
    m_frame = new ListDetailFrame(listPart);
    m_frame->setReselectDelay(paneDelayMs);
    m_body->addWidget(m_frame);
    l->addWidget(m_body, 1);
    connect(&m_state, &POListState::changed, this, &POListScreen::rebuild);
    // Run once by hand, since the state sends its first changed() only after the start delay;
    // until then the status bar is hidden and the spinner shows.
    rebuild();
    // Has to come after the connection and the widgets, because the signals it leads to make
    // rebuild() use them all.
    m_state.start();
}

int POListScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void POListScreen::rebuild()
{
    // The Body values are used as page indexes, NoNetwork 1, Failed 2 and List 3, so the enum and
    // the order of the pages must change together.
    m_body->setCurrentIndex(int(m_state.body()));
    m_statusBar->setVisible(!m_state.statusLabels().isEmpty());
    m_statusChosen->setText(m_state.selectedLabel());
    m_days.show(m_state);
    // A new read empties the orders and the reply together, so the spinner replaces the old rows.
    // A read that finds no order leaves both hidden.
    m_busy->setVisible(m_state.reading());
    m_list->setVisible(m_state.orders().rowCount() > 0);
}

// The dialog works with positions in statusLabels(), the same numbers setSelectedStatus() takes.
// No choice leaves the status as it was, and the screen may have closed while the dialog was open,
// so that is tested first.
QCoro::Task<void> POListScreen::chooseStatus()
{
    QPointer<POListScreen> self(this);
    const std::optional<int> chosen
        = co_await ChooseListDialog::open(this, m_state.statusLabels(), m_state.selectedStatus(), tr_("choose_status"));
    if (!self || !chosen)
        co_return;
    m_state.setSelectedStatus(*chosen);
}

QCoro::Task<void> POListScreen::selectDate(bool start)
{
    return DateRangeBar::pickRangeDay(this, m_state, start);
}

void POListScreen::openRow(int row)
{
    const POPojo *order = m_state.orders().order(row);
    if (!order)
        return;
    // Copied because the order pointer leads into the model's list, which the next search
    // replaces, while the page is built later from this id.
    const QString id = order->id;
    QPointer<POListScreen> self(this);
    m_frame->open(m_scope.navigator(), {QStringLiteral("PODetail"), id, [self, id]() -> QWidget * {
                                            // An acceptance in the pane reads the list again, with its filter.
                                            const auto reread = [self] {
                                                // The detail can report an acceptance after this
                                                // screen is gone, hence the test at the time of the
                                                // call.
                                                if (self)
                                                    self->m_state.search();
                                            };
                                            return new PODetailScreen(self->m_scope, id, reread);
                                        }});
}

void POListScreen::keyPressEvent(QKeyEvent *event)
{
    if (!velkoAppBar::popOnBackKey(event, m_scope))
        QWidget::keyPressEvent(event);
}
