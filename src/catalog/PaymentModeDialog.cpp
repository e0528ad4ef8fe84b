/*
 * Shows the payment types as a column of flat buttons and hands the chosen one back to the
 * coroutine that opened the dialog. A click only changes m_selected and repaints the rows; submit
 * then ends the dialog with that value, while the close button ends it without one. m_rows and
 * m_types run in parallel, so a row's index is also the index of its type. The size follows the
 * screen through m_watch.
 */
#include "catalog/PaymentModeDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Used both for the buttons and in fitScreen's sum, so the list height follows a change here.
constexpr int kPayModeRowHeight = 56;

} // namespace

PaymentModeDialog::PaymentModeDialog(
    QList<PaymentMode> types, std::optional<PaymentMode> selected, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_types(std::move(types))
    , m_selected(std::move(selected))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("paymentModeDialog"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(tr_("select_payment_type"), this));

    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("payModeRows"));
    auto *col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int i = 0; i < m_types.size(); ++i) {
        auto *row = new QPushButton(m_types.at(i).type.value_or(QString()));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(kPayModeRowHeight);
        row->setFont(ColorHelper::font(18));
        // The index is captured by value and stays valid because m_types is not changed after
        // construction.
        connect(row, &QPushButton::clicked, this, [this, i] {
            m_selected = m_types.at(i);
            markSelected();
        });
        m_rows.append(row);
        col->addWidget(row);
        auto *divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
        col->addWidget(divider);
    }
    col->addStretch(1);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea,#qt_scrollarea_viewport,#payModeRows{background:transparent;}"));
    // The scroll area takes ownership of the list, which was created without a parent.
    m_scroll->setWidget(list);
    l->addWidget(m_scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(16, 12, 16, 16);
    actions->setSpacing(12);
    m_close = new VelkoButtonRed(tr_("txt_close"), [this] { VelkoDialog::pop(this); });
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); });
    actions->addWidget(m_close, 1);
    actions->addWidget(m_submit, 1);
    l->addLayout(actions);
    markSelected();
    // Comes last because fitScreen sizes m_scroll and counts m_rows, so both must be complete.
    fitScreen(m_watch->screen());
}

// The list and the selection are taken by value, so the coroutine holds its own copies.
QCoro::Task<std::optional<PaymentMode>> PaymentModeDialog::open(
    QWidget *context, QList<PaymentMode> types, std::optional<PaymentMode> selected)
{
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(
        context, new PaymentModeDialog(std::move(types), std::move(selected), context));
    // Closing without a choice, or with a result that is no PaymentMode, gives none.
    if (!v || !v->canConvert<PaymentMode>())
        co_return std::nullopt;
    co_return v->value<PaymentMode>();
}

void PaymentModeDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    // The width is the larger of the screen's width / 2.5 and the context box width, but leaves 32
    // pixels of the screen free. On a screen 1000 wide with a box width of 300 that is 400; on one
    // 320 wide it is at most 288.
    setFixedWidth(qMin(most, qMax(int(s.width() / 2.5), int(DimenHelper::contextBoxWidth(s, QStringLiteral("min"))))));
    // The list scrolls once the rows pass what the screen leaves beside the bar and the actions.
    const int rowsHeight = int(m_rows.size()) * (kPayModeRowHeight + 1);
    // Five rows need 5 * 57 = 285, the 1 being the divider. On a screen 800 high the limit is 580,
    // so they fit, while twelve rows (684) are cut to 580 and scroll. The inner qMax keeps the
    // upper bound from falling below 0 on a very low screen.
    m_scroll->setFixedHeight(qBound(0, rowsHeight, qMax(0, screen.height() - 220)));
}

void PaymentModeDialog::markSelected()
{
    // A pre-selected object outside the list still marks the row of its id.
    const QString id = m_selected ? m_selected->id.value_or(QString()) : QString();
    for (int i = 0; i < m_rows.size(); ++i) {
        // Without the m_selected test, a type that has no id would match the empty id and be
        // marked while nothing is chosen.
        const bool on = m_selected && m_types.at(i).id.value_or(QString()) == id;
        const QColor c = on ? ColorHelper::color(ColorHelper::BLUE) : ColorHelper::theme().text;
        m_rows.at(i)->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;border:none;text-align:center;padding:8px;}").arg(c.name()));
        m_rows.at(i)->setFont(ColorHelper::font(18, on));
        m_rows.at(i)->setProperty("selected", on);
    }
}

void PaymentModeDialog::submit()
{
    // With nothing chosen the dialog stays open and asks for a choice.
    if (!m_selected) {
        ApiResponse::showMsg(tr_("select_payment_type"));
        return;
    }
    VelkoDialog::finish(this, QVariant::fromValue(*m_selected));
}
