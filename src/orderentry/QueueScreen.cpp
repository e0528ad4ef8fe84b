/*
 * Keeps a list of parked orders in step with the queue store. load() reads the rows into m_rows
 * and rebuild() draws one button per row in the same order, so the index a button captures is the
 * one pick() looks up. Picking pops the screen with the row as its result, while deleting goes by
 * the row's id and then loads again. A change to m_rows has to be followed by rebuild(), or a tap
 * would return the wrong row.
 */
#include "orderentry/QueueScreen.h"

#include "core/AppLocalizations.h"
#include "orderentry/DBQueue.h"
#include "orderentry/HeldCart.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int queueRowMinHeight = 56;

// A flat row button as tall as the names in it: a button's own size counts only its text, so
// wrapped names would be cut at the top and bottom.
class QueueRowButton final : public QPushButton
{
public:
    QSize sizeHint() const override
    {
        const QSize hint = layout() ? layout()->sizeHint() : QPushButton::sizeHint();
        // Only the height has a floor: a layout hint of 200x40 becomes 200x56, while 200x80 stays
        // as it is.
        return hint.expandedTo(QSize(0, queueRowMinHeight));
    }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int w) const override
    {
        // The floor applies here too: names that wrap to 90 pixels at this width give 90, a single
        // line needing 30 gives 56.
        return std::max(queueRowMinHeight, layout() ? layout()->totalHeightForWidth(w) : 0);
    }
};

} // namespace

QueueScreen::QueueScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(QStringLiteral("Tavikorn"), this, nullptr, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    }));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(12, 8, 12, 8);
    scroll->setWidget(content);
    l->addWidget(scroll, 1);
    // Comes last because load() ends in rebuild(), which fills m_list.
    load();
}

void QueueScreen::load()
{
    m_rows.clear();
    // The purge runs before the read, so an expired cart is not listed.
    DBQueue::deleteQueue();
    m_rows = DBQueue::getOrders();
    rebuild();
}

void QueueScreen::pick(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    if (Navigator *nav = m_scope.navigator())
        nav->pop(m_rows.at(index));
}

void QueueScreen::rebuild()
{
    // takeAt() only detaches the entry, so the widget and its layout item are both deleted here.
    // The widgets go at once, so this must not run inside a row button's own click signal;
    // askDelete() gets here only after its alert was answered.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_rows.isEmpty()) {
        auto *empty = new QLabel(tr_("txt_no_data"));
        empty->setAlignment(Qt::AlignCenter);
        m_list->addWidget(empty, 1);
        return;
    }
    QFont big = font();
    big.setPointSize(18);
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariantMap row = m_rows.at(i);
        auto *line = new QueueRowButton;
        line->setFlat(true);
        line->setCursor(Qt::PointingHandCursor);
        line->setMinimumHeight(queueRowMinHeight);
        // A button's height is fixed to its hint; this one follows its width.
        QSizePolicy rowPolicy = line->sizePolicy();
        rowPolicy.setVerticalPolicy(QSizePolicy::Minimum);
        rowPolicy.setHeightForWidth(true);
        line->setSizePolicy(rowPolicy);
        auto *h = new QHBoxLayout(line);
        auto *del = new QPushButton(QStringLiteral("✕"));
        del->setFixedSize(40, 40);
        del->setAccessibleName(tr_("delete_alert"));
        del->setStyleSheet(u"background:%1;color:white;border-radius:20px;font-weight:bold;"_qs.arg(
            ColorHelper::color(ColorHelper::REDCLR).name()));
        auto *names = new QLabel(HeldCart::dishNames(row.value(QStringLiteral("queuedata")).toString()));
        // Keeps characters such as "<" in a dish name from being read as markup.
        names->setTextFormat(Qt::PlainText);
        names->setFont(big);
        names->setWordWrap(true);
        auto *time = new QLabel(row.value(QStringLiteral("queuetime")).toString());
        time->setFont(big);
        time->setAlignment(Qt::AlignCenter);
        h->addWidget(del);
        h->addWidget(names, 1);
        h->addWidget(time, 1);
        // The red button is a child of the row button and takes its own clicks, so deleting does
        // not also pick the row. It captures a copy of the row, not an index.
        connect(del, &QPushButton::clicked, this, [this, row] { askDelete(row); });
        connect(line, &QPushButton::clicked, this, [this, i] { pick(i); });
        m_list->addWidget(line);
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        m_list->addWidget(rule);
    }
    m_list->addStretch(1);
}

void QueueScreen::askDelete(const QVariantMap &row)
{
    QPointer<QueueScreen> self(this);
    auto *alert = new DeleteAlert(tr_("delete_alert"), tr_("are_you_sure_to_delete"), this);
    // The lambda captures nothing on purpose: the closure is gone after this statement while the
    // coroutine still waits for the answer. Its by-value parameters live in the coroutine's own
    // frame.
    [](QPointer<QueueScreen> self, DeleteAlert *alert, QVariantMap row) -> QCoro::Task<void> {
        const auto answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(self, alert));
        // The screen may have closed while the alert was open, so the pointer is checked before it
        // is used. An answer other than "yes" leaves the row alone.
        if (!self || answer != u"yes"_qs)
            co_return;
        DBQueue::deleteById(row.value(QStringLiteral("id")).toString());
        self->load();
    }(self, alert, row);
}
