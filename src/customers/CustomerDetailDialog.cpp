/*
 * Shows a customer's figures in a dialog that starts as a spinner and is filled once. The
 * constructor starts the state object, whose changed() calls build(); build() waits for a record,
 * then replaces the spinner with a title bar, a scrolling column of figures and a fixed button
 * below it. m_content doubles as the mark that the figures are up: it stays null until then, and
 * hasFigures() and shownTexts() go by it.
 */
#include "customers/CustomerDetailDialog.h"

#include "core/AppLocalizations.h"
#include "customers/CustomerDetailDialogState.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

CustomerDetailDialog::CustomerDetailDialog(
    QString phone, QString currency, std::function<void()> openDetail, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(new CustomerDetailDialogState(std::move(phone), this))
    , m_currency(std::move(currency))
    , m_openDetail(std::move(openDetail))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto *spinnerBox = new QWidget;
    auto *sl = new QHBoxLayout(spinnerBox);
    sl->setContentsMargins(24, 24, 24, 24);
    sl->addStretch(1);
    sl->addWidget(new VelkoSpinner(ColorHelper::theme().secondary));
    sl->addStretch(1);
    m_spinner = spinnerBox;
    m_layout->addWidget(m_spinner);
    // Connected before open(), so that a change sent while open() is still running also reaches
    // build().
    connect(m_state, &CustomerDetailDialogState::changed, this, &CustomerDetailDialog::build);
    m_state->open();
}

QWidget *CustomerDetailDialog::box(const QString &value, const QString &label)
{
    auto *b = new QFrame;
    b->setObjectName(QStringLiteral("custFigureBox"));
    // The object name in the selector keeps border and background on the frame itself; the labels
    // inside would otherwise take them on too.
    b->setStyleSheet(
        QStringLiteral("#custFigureBox{background:%1;border:1px solid %2;border-radius:8px;}")
            .arg(ColorHelper::theme().card.name(QColor::HexArgb), ColorHelper::theme().divider.name(QColor::HexArgb)));
    auto *l = new QVBoxLayout(b);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(2);
    QLabel *v = line(value, true);
    // line() has already set its usual size of 16, so the larger font has to be set after it.
    v->setFont(ColorHelper::font(20, true));
    v->setAlignment(Qt::AlignCenter);
    QLabel *t = line(label);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(v);
    l->addWidget(t);
    return b;
}

QWidget *CustomerDetailDialog::header(const QString &text)
{
    auto *bar = new QLabel(text);
    bar->setObjectName(QStringLiteral("custSectionHeader"));
    bar->setFont(ColorHelper::font(16, true));
    bar->setWordWrap(true);
    bar->setStyleSheet(QStringLiteral("#custSectionHeader{color:white;background:%1;padding:8px 12px;}")
                           .arg(ColorHelper::color(ColorHelper::GRAYCLR).name()));
    return bar;
}

QLabel *CustomerDetailDialog::line(const QString &text, bool bold)
{
    auto *l = new QLabel(text);
    // Names and dishes come from the service, and plain text keeps Qt from reading any markup in
    // them.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(16, bold));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

void CustomerDetailDialog::build()
{
    const std::optional<CustStatisticsPojo> &rec = m_state->record();
    // Once shown, the figures stay.
    if (!rec || m_content)
        return;
    // deleteLater() acts only when control is back in the event loop. Hiding the spinner now takes
    // it out of the layout before the figures are laid out.
    m_spinner->hide();
    m_spinner->deleteLater();

    auto *who = new QWidget;
    auto *wl = new QHBoxLayout(who);
    wl->setContentsMargins(0, 0, 0, 0);
    QLabel *name = line(rec->name.value_or(QString()), true);
    QLabel *phone = line(rec->phone_no.value_or(QString()), true);
    // The name takes all the spare width, which pushes the phone number to the trailing edge.
    wl->addWidget(name, 1);
    wl->addWidget(phone);
    m_layout->addWidget(velkoAppBar::velkoAP1(QString(), this, who));

    m_content = new QWidget;
    auto *c = new QVBoxLayout(m_content);
    c->setContentsMargins(16, 16, 16, 16);
    c->setSpacing(10);
    const auto money = [this](const QString &amount) { return CustomerDetailDialogState::money(m_currency, amount); };
    c->addWidget(box(money(rec->total_spend_amount), tr_("txt_amount")));
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(10);
    // Points and orders each get a box only when filled. Equal stretch gives two boxes half the
    // row each, and a single box the whole row.
    if (!rec->points.isEmpty())
        boxes->addWidget(box(rec->points, tr_("txt_current_point")), 1);
    if (!rec->total_orders.isEmpty())
        boxes->addWidget(box(rec->total_orders, tr_("txt_orders")), 1);
    c->addLayout(boxes);

    // The outlet decides for the whole section: without it, the number, time and amount of the
    // last order are not shown either.
    if (JsonText::filled(rec->last_order_outlet)) {
        c->addWidget(header(tr_("last_order_info")));
        c->addWidget(line(*rec->last_order_outlet, true));
        auto *row = new QHBoxLayout;
        row->addWidget(line(rec->last_order_no), 1);
        QLabel *at = line(rec->last_order_time.value_or(QString()));
        at->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        row->addWidget(at, 1);
        c->addLayout(row);
        c->addWidget(line(money(rec->last_order_amount)));
    }
    if (rec->outlet_visited && !rec->outlet_visited->isEmpty()) {
        c->addWidget(header(tr_("visited_outlets")));
        // The row texts are made by the state class from the position, counted from 0, and the
        // entry, so this loop only places them.
        for (int i = 0; i < rec->outlet_visited->size(); ++i)
            c->addWidget(line(CustomerDetailDialogState::outletrow(i, rec->outlet_visited->at(i), m_currency)));
    }
    if (rec->top_items && !rec->top_items->isEmpty()) {
        c->addWidget(header(tr_("fav_items")));
        for (int i = 0; i < rec->top_items->size(); ++i)
            c->addWidget(line(CustomerDetailDialogState::itemRow(i, rec->top_items->at(i))));
    }
    c->addStretch(1);

    auto *scroll = new QScrollArea;
    // The content follows the width of the viewport, so long lines wrap; with the horizontal bar
    // off, they could not be reached otherwise.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area becomes the owner of m_content, which goes when the dialog's widgets go.
    scroll->setWidget(m_content);
    m_layout->addWidget(scroll, 1);
    // The way to the detail screen stays in reach however far the figures are scrolled.
    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(16, 8, 16, 16);
    m_detail = new VelkoButton(tr_("view_detail_info").toUpper(), [this] {
        // Calling an empty std::function throws, so a dialog opened without a callback has a
        // button that does nothing. The button does not close the dialog itself.
        if (m_openDetail)
            m_openDetail();
    });
    m_detail->setObjectName(QStringLiteral("custViewDetail"));
    foot->addWidget(m_detail);
    m_layout->addLayout(foot);
    // Comes last, when all the parts are in the layout. m_context is a QPointer and reads as null
    // if that widget has gone in the meantime.
    AlertParts::fitBoxWidth(this, m_context);
}

QStringList CustomerDetailDialog::shownTexts() const
{
    QStringList out;
    if (!m_content)
        return out;
    // findChildren() goes through the children in the order they were added, which here is top to
    // bottom. Name and phone stand in the bar outside m_content, so they are not in the list.
    for (const QLabel *l : m_content->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    return out;
}

QCoro::Task<void> CustomerDetailDialog::open(
    QWidget *context, QString phone, QString currency, std::function<void()> openDetail)
{
    // The context is passed on as the widget to measure by, not as the parent, which stays null
    // here. The task ends when the awaited alert does.
    co_await velkoAlert::openAlertDialog(
        context, new CustomerDetailDialog(std::move(phone), std::move(currency), std::move(openDetail), context));
}
