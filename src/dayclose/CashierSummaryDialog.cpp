/*
 * Shows a dialog with one collapsible entry per cashier, filled from the service's cashier-wise
 * balance. getData() switches ReplyPages to its busy page, awaits the reply, and then either shows
 * the no-network page or stores the record and calls showRecord(), which rebuilds the entries.
 * Each entry is a title button over a hidden body of figures. The entries are found again by their
 * object names, so "title" and "rows" have to stay as they are.
 */
#include "dayclose/CashierSummaryDialog.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/api_service.h"
#include "dayclose/CashierSummaryLines.h"
#include "signin/waiterAPI.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/DividerRule.h"
#include "ui/controls/velkoOrder.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Loading starts at the very end, because getData() uses m_pages before its first wait and
// showRecord() needs m_entries. The callback given to ReplyPages runs the same load again.
CashierSummaryDialog::CashierSummaryDialog(const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_currency(provider.currency())
{
    setObjectName(QStringLiteral("cashierSummary"));
    AlertParts::fitWidth(this, context);
    if (context && context->window()) {
        // The figures need room: the column is at least the dialog width of the screen, and
        // tall enough that an opened entry reads without scrolling at every line.
        const QSize window = context->window()->size();
        // The 32 pixels keep the dialog inside a small window. The maximum width is raised along
        // with the minimum, as the width set by fitWidth() could otherwise lie below it. For the
        // height, a window 800 high gives the smaller of 560 and 768, so 560.
        const int wide = qMin(int(DimenHelper::minDialogWidth(QSizeF(window))), window.width() - 32);
        setMinimumWidth(wide);
        setMaximumWidth(qMax(maximumWidth(), wide));
        setMinimumHeight(qMin(int(window.height() * 0.7), window.height() - 32));
    }
    auto *l = AlertParts::barColumn(this, tr_("cashier_wise_summary").toUpper(), this);
    m_pages = new ReplyPages([this] { getData(); });
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("cashiers"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_entries = new QVBoxLayout(m_list);
    m_entries->setContentsMargins(16, 8, 16, 16);
    m_entries->setSpacing(4);
    scroll->setWidget(m_list);
    m_pages->addWidget(scroll);
    l->addWidget(m_pages, 1);
    getData();
}

QCoro::Task<void> CashierSummaryDialog::open(QWidget *context, const PlaceOrderProvider &provider)
{
    co_await velkoAlert::openAlertDialog(context, new CashierSummaryDialog(provider, context));
}

// Loads the record and picks the page to show. Only a missing network gets a page of its own; a
// reply that cannot be read leaves an empty record, so the list appears with no entries.
QCoro::Task<void> CashierSummaryDialog::getData()
{
    QPointer<CashierSummaryDialog> self(this);
    m_pages->setCurrentIndex(ReplyPages::Busy);
    const Json reply = co_await waiterAPI::cashierbalanceInfo();
    // The dialog may be closed while the request is running, and no member may be touched after
    // that.
    if (!self)
        co_return;
    if (api_service::isNoNetwork(reply)) {
        m_pages->setCurrentIndex(ReplyPages::NoNetwork);
        co_return;
    }
    QString why;
    std::optional<CashierSummaryPojo> read = CashierSummaryPojo::fromJson(reply, &why);
    // The reason is logged only when an object came back and could not be read; a reply of another
    // kind passes without a log line.
    if (!read && reply.is_object())
        AppConst::printLogString(u"get_balance_cashier_wise: "_qs + why);
    m_record = read.value_or(CashierSummaryPojo {});
    // Read again because the provider's currency may have changed since the dialog was built or
    // last loaded.
    m_currency = m_provider.currency();
    showRecord();
}

void CashierSummaryDialog::showRecord()
{
    // takeAt() hands over the layout item, which must be deleted here, but not its widget. The
    // widget goes through deleteLater() and so remains a child of the list until the event loop
    // runs. The closing stretch has no widget.
    while (QLayoutItem *item = m_entries->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // A record without a cashier list counts as an empty one.
    const QList<CashierWiseSummary> cashiers = m_record.cashiers.value_or(QList<CashierWiseSummary>());
    for (int i = 0; i < cashiers.size(); ++i)
        m_entries->addWidget(cashierRow(i, cashiers.at(i)));
    m_entries->addStretch();
    m_pages->setCurrentIndex(ReplyPages::FirstOwn);
}

// Builds one entry: a checkable title and a body holding the lines of CashierSummaryLines, where a
// heading becomes a bold label and any other line a label and value pair. The values are put into
// the rows here, so a new currency shows only after showRecord() builds the entries anew.
QWidget *CashierSummaryDialog::cashierRow(int index, const CashierWiseSummary &cashier)
{
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("cashier_%1").arg(index));
    auto *l = new QVBoxLayout(entry);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *title = new QToolButton;
    title->setObjectName(QStringLiteral("title"));
    title->setText(cashier.title());
    title->setFont(ColorHelper::font(18, true));
    title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    title->setArrowType(Qt::RightArrow);
    title->setAutoRaise(true);
    title->setCheckable(true);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    title->setMinimumHeight(48);
    l->addWidget(title);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("rows"));
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(12, 0, 0, 8);
    rows->setSpacing(4);
    for (const CashierSummaryLine &line : CashierSummaryLines::of(cashier, m_currency)) {
        if (line.heading) {
            auto *head = new QLabel(line.label);
            head->setTextFormat(Qt::PlainText);
            head->setObjectName(QStringLiteral("heading"));
            head->setFont(ColorHelper::font(18, true));
            rows->addWidget(head);
        } else {
            rows->addWidget(velkoOrder::calRow(line.label, line.value));
        }
        rows->addWidget(DividerRule::make());
    }
    // Hidden from the start, to match the unchecked title and its right arrow.
    body->hide();
    l->addWidget(body);
    l->addWidget(DividerRule::make());
    // The body is the connection's context object, so the handler is dropped when the body is
    // destroyed.
    connect(title, &QToolButton::toggled, body, [title, body](bool open) {
        title->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
    });
    return entry;
}

// Walks the layout instead of searching the list's children, because entries waiting for
// deleteLater() are still children but no longer in the layout. The stretch at the end has no
// widget and is passed over.
QList<QWidget *> CashierSummaryDialog::entryTitles() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_entries->count(); ++i)
        if (QWidget *w = m_entries->itemAt(i)->widget())
            if (QWidget *t = w->findChild<QToolButton *>(QStringLiteral("title")))
                out << t;
    return out;
}

// Gives the body of the entry at `index`, whether open or closed, or null when the index is out of
// range. The title's parent is the entry widget, so the search stays within that one cashier.
QWidget *CashierSummaryDialog::entryBody(int index) const
{
    const QList<QWidget *> titles = entryTitles();
    if (index < 0 || index >= titles.size())
        return nullptr;
    return titles.at(index)->parentWidget()->findChild<QWidget *>(QStringLiteral("rows"));
}
