/*
 * Lays the preset comments out as tappable rows between a title bar and a submit button, and hands
 * the choice back to a waiting coroutine. A tap flips an entry in the dialog's own ItemCmtChoice
 * and then rebuilds the rows from it, so the rows carry no state of their own. Submit finishes the
 * dialog with a Result packed in a QVariant, which open() unpacks. The size comes from
 * fitScreen(), which needs the bar, the rows and the submit button to exist before it can measure
 * them.
 */
#include "lineedit/ItemCmtDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Both values are used twice: for the body layout and for the height fitScreen() sets aside around
// the rows. Keep the two uses in step, or the card's height no longer adds up.
constexpr int kCmtBodyMargin = 16;
constexpr int kCmtBodyGap = 12;

// Builds one row for the entry as it stands now. A later toggle does not update it; rowUI()
// replaces it instead.
QPushButton *commentRow(const ItemCmtPojo &c)
{
    const QColor color = c.selected ? ColorHelper::color(ColorHelper::BLUE1) : ColorHelper::theme().text;
    auto *b = new QPushButton;
    b->setObjectName(QStringLiteral("itemCmtRow"));
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;min-height:48px;}"
                                    "QPushButton:pressed{background:%1;}")
                         .arg(ColorHelper::theme().splash.name(QColor::HexArgb)));
    auto *l = new QHBoxLayout(b);
    l->setContentsMargins(8, 4, 8, 4);
    l->setSpacing(8);
    auto *text = new QLabel(c.comment.value_or(QString()));
    text->setTextFormat(Qt::PlainText);
    text->setFont(ColorHelper::font(18));
    text->setAlignment(
        QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter));
    text->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name()));
    // The label lies over the button. Letting the mouse through keeps the whole row one click
    // target, as for the tick below.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(text, 1);
    if (c.selected) {
        auto *tick = new QLabel;
        tick->setObjectName(QStringLiteral("itemCmtTick"));
        tick->setPixmap(VelkoIcons::pixmap(VelkoIcons::TickCircle, color, 24, b->devicePixelRatioF()));
        tick->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(tick);
    }
    // A button's size hint does not count the labels laid inside it, so the row height is set
    // outright.
    b->setMinimumHeight(48);
    return b;
}

} // namespace

ItemCmtDialog::ItemCmtDialog(QList<ItemCmtPojo> list, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_choice(std::move(list))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    setObjectName(QStringLiteral("itemCmtDialog"));
    m_watch->setFallback(context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_bar = velkoAppBar::velkoAP1(tr_("select_comment"), context);
    l->addWidget(m_bar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(kCmtBodyMargin, kCmtBodyMargin, kCmtBodyMargin, kCmtBodyMargin);
    body->setSpacing(kCmtBodyGap);
    // Without entries there is no scroll area and no rows layout. rowUI() is then not called, and
    // fitScreen() stops after the width.
    if (!m_choice.list().isEmpty()) {
        m_scroll = new QScrollArea;
        m_scroll->setObjectName(QStringLiteral("itemCmtScroll"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *rows = new QWidget;
        rows->setObjectName(QStringLiteral("itemCmtRows"));
        rows->setAttribute(Qt::WA_StyledBackground);
        rows->setStyleSheet(QStringLiteral("#itemCmtRows{background:transparent;}"));
        m_rowsLayout = new QVBoxLayout(rows);
        m_rowsLayout->setContentsMargins(0, 0, 0, 0);
        m_rowsLayout->setSpacing(0);
        m_scroll->setWidget(rows);
        m_scroll->viewport()->setAutoFillBackground(false);
        body->addWidget(m_scroll);
        rowUI();
    }
    m_submit = new VelkoButton(
        tr_("btn_submit").toUpper(),
        [this] {
            VelkoDialog::finish(this, QVariant::fromValue(Result {m_choice.list(), m_choice.selcmt()}));
        },
        0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addLayout(body);
    // Comes last because fitScreen() reads the size hints of the bar and the submit button.
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<ItemCmtDialog::Result>> ItemCmtDialog::open(QWidget *context, QList<ItemCmtPojo> list)
{
    const std::optional<QVariant> value
        = co_await velkoAlert::openAlertDialog(context, new ItemCmtDialog(std::move(list), context));
    // A dialog closed without submit carries no Result, so the caller gets nullopt and can tell
    // that from a submit with nothing chosen.
    if (!value || !value->canConvert<Result>())
        co_return std::nullopt;
    co_return value->value<Result>();
}

void ItemCmtDialog::rowUI()
{
    // Hiding takes an old row out of the layout at once, although it is deleted only later, so old
    // and new rows do not stand together.
    for (QPushButton *r : m_rows) {
        // The tapped row is still handling its click.
        r->hide();
        r->deleteLater();
    }
    m_rows.clear();
    const QList<ItemCmtPojo> &list = m_choice.list();
    for (const ItemCmtPojo &c : list) {
        QPushButton *r = commentRow(c);
        // The click handler keeps its own copy of the id and so refers to no list entry or row
        // that the rebuild replaces.
        const QString id = c.id.value_or(QString());
        connect(r, &QPushButton::clicked, this, [this, id] {
            m_choice.toggle(id);
            rowUI();
        });
        m_rowsLayout->addWidget(r);
        m_rows.append(r);
    }
}

void ItemCmtDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    const int most = int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32));
    // The lower bound is held to the upper one. On a screen 800 wide, `most` is 768 at the very
    // most and the minimum width at most 320.
    setMinimumWidth(qMin(int(s.width() * 0.4), most));
    setMaximumWidth(most);
    if (!m_scroll)
        return;
    // As tall as the rows, but the card keeps inside the screen: beyond that the rows scroll.
    const int rest = m_bar->sizeHint().height() + m_submit->sizeHint().height() + 2 * kCmtBodyMargin + kCmtBodyGap;
    // With a screen 600 high and a rest of 150, the room is 600 - 32 - 150 = 418: five rows of 48
    // take 240 and fit, ten would need 480 and scroll. The floor of 48 leaves one row visible on a
    // very low screen.
    const int room = qMax(48, screen.height() - 32 - rest);
    m_scroll->setFixedHeight(qMin(m_scroll->widget()->sizeHint().height(), room));
}
