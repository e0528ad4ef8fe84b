#include "kitchen/KDSLocalOrder.h"

#include "core/AppLocalizations.h"
#include "kitchen/KDSLineList.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/VelkoButton.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <memory>

namespace {

QLabel *kdsBoardLabel(const QString &text, int size, bool bold, Qt::Alignment align, const QString &color = {})
{
    auto *label = new QLabel(text);
    // Dish, table and customer names come from the service: shown as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ColorHelper::font(size, bold));
    label->setWordWrap(true);
    label->setAlignment(align | Qt::AlignVCenter);
    if (!color.isEmpty())
        label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color));
    return label;
}

Qt::Alignment kdsLeading()
{
    return (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}

Qt::Alignment kdsTrailing()
{
    return (QGuiApplication::isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute;
}

// The height a card takes at the column's width. Its wrapped texts make it one of height for
// width; its size hint, the texts laid out again at their own width, is only the fallback.
int cardHeight(QWidget *card, int width)
{
    const int height = card->heightForWidth(width);
    return height >= 0 ? height : card->sizeHint().height();
}

} // namespace

KDSLocalOrder::KDSLocalOrder(QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new QWidget)
{
    setObjectName(QStringLiteral("kdsBoard"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so a card count crossing one screen never changes the width the cards take.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    setWidget(m_canvas);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // A new list's return to the top makes its cards once, in the filter's own turn.
        if (!m_refiltering)
            makeVisible();
    });
}

QColor KDSLocalOrder::ageColor(KDSCard::Age age)
{
    switch (age) {
    case KDSCard::Age::Fresh:
        return ColorHelper::color(ColorHelper::k_green);
    case KDSCard::Age::Older:
        return ColorHelper::color(ColorHelper::k_blue);
    case KDSCard::Age::Late:
        break;
    }
    return ColorHelper::color(ColorHelper::k_red);
}

namespace {
QString kdsOrderKey(const Json &order)
{
    const auto id = order.is_object() ? order.find("id") : order.end();
    return id == order.end() ? QString() : JsonText::text(*id);
}
} // namespace

void KDSLocalOrder::setData(
    const Json &list, const QString &searchTxt, const QString &viewType, LineClick servClick, OrderClick allServClick)
{
    const bool toTop = searchTxt != m_search || viewType != m_view;
    if (list.is_array())
        m_list = list;
    else
        m_list = Json::array();
    m_search = searchTxt;
    m_view = viewType;
    m_servClick = std::move(servClick);
    m_allServClick = std::move(allServClick);
    refilter(toTop);
}

void KDSLocalOrder::setSearch(const QString &searchTxt)
{
    if (searchTxt == m_search)
        return;
    m_search = searchTxt;
    refilter(true);
}

void KDSLocalOrder::setPortrait(bool portrait)
{
    if (portrait == m_portrait)
        return;
    m_portrait = portrait;
    // A card's layout follows the orientation: none of the made ones fits any more.
    clearCards();
    refilter(true);
}

void KDSLocalOrder::keepSpare(QWidget *card, Made made)
{
    const QString key = kdsOrderKey(made.order);
    m_spare.insert(key, Spare {card, std::move(made), ++m_hiddenCount});
}

void KDSLocalOrder::dropSpares(qsizetype keep)
{
    // A card may be the one whose button is running: it goes once that tap is over.
    while (m_spare.size() > keep) {
        auto oldest = m_spare.begin();
        for (auto it = m_spare.begin(); it != m_spare.end(); ++it)
            if (it->hidden < oldest->hidden)
                oldest = it;
        oldest->card->hide();
        oldest->card->deleteLater();
        m_spare.erase(oldest);
    }
}

void KDSLocalOrder::refilter(bool toTop)
{
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        keepSpare(m_cards.at(i), std::move(m_made[i]));
    // A card of an order the list no longer holds as it was can show no more.
    QHash<QString, const Json *> orders;
    for (const Json &order : m_list)
        orders.insert(kdsOrderKey(order), &order);
    for (auto it = m_spare.begin(); it != m_spare.end();) {
        const Json *order = orders.value(it.key());
        if (order && *order == it->made.order) {
            ++it;
            continue;
        }
        it->card->hide();
        it->card->deleteLater();
        it = m_spare.erase(it);
    }
    m_cards.clear();
    m_made.clear();
    m_cardHeights.clear();
    m_columnBottoms = QList<int>(columns(), 0);
    m_shown.clear();
    for (int i = 0; i < int(m_list.size()); ++i)
        if (passes(m_list[size_t(i)], m_search))
            m_shown << i;
    if (toTop) {
        m_refiltering = true;
        verticalScrollBar()->setValue(0);
        m_refiltering = false;
    }
    makeVisible();
    // What the board no longer shows waits hidden, the latest SPARE_CARDS of it.
    for (const Spare &spare : std::as_const(m_spare))
        spare.card->hide();
    dropSpares(SPARE_CARDS);
    if (m_cards.isEmpty())
        m_canvas->resize(viewport()->width(), viewport()->height());
}

void KDSLocalOrder::clearCards()
{
    for (QWidget *card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    dropSpares(0);
    m_cards.clear();
    m_made.clear();
    m_cardHeights.clear();
    m_columnBottoms = QList<int>(columns(), 0);
}

QWidget *KDSLocalOrder::cardFor(const Json &order, Made &made, bool &built)
{
    built = false;
    made.order = order;
    made.shown = cardOf(order);
    const QString key = kdsOrderKey(order);
    for (auto it = m_spare.find(key); it != m_spare.end() && it.key() == key; ++it) {
        if (it->made.shown == made.shown && it->made.order == order) {
            QWidget *card = it->card;
            made.width = it->made.width;
            made.height = it->made.height;
            m_spare.erase(it);
            return card;
        }
    }
    built = true;
    return build(order, made.shown, m_canvas);
}

int KDSLocalOrder::columnWidth() const
{
    const int width = viewport()->width();
    return qMax(1, (width - GAP * (columns() - 1)) / columns());
}

void KDSLocalOrder::makeVisible()
{
    m_more.stop();
    if (m_columnBottoms.size() != columns())
        m_columnBottoms = QList<int>(columns(), 0);
    const int limit = verticalScrollBar()->value() + 2 * qMax(viewport()->height(), 1);
    const int colWidth = columnWidth();
    bool made = false;
    int lines = 0; // of the cards made in this turn
    while (m_cards.size() < m_shown.size()) {
        const int next
            = int(std::min_element(m_columnBottoms.begin(), m_columnBottoms.end()) - m_columnBottoms.begin());
        if (m_columnBottoms.at(next) > limit)
            break;
        if (lines >= LINES_PER_TURN) {
            m_more.start(0, this);
            break;
        }
        Made shown;
        bool built = false;
        QWidget *card = cardFor(m_list[size_t(m_shown.at(m_cards.size()))], shown, built);
        if (built)
            lines += HEADER_LINES + int(shown.shown.lines.size());
        if (shown.width != colWidth) {
            shown.width = colWidth;
            shown.height = cardHeight(card, colWidth);
        }
        const int height = shown.height;
        m_cards << card;
        m_made << std::move(shown);
        m_cardHeights << height;
        m_columnBottoms[next] += height + GAP;
        made = true;
    }
    if (made)
        place();
}

void KDSLocalOrder::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != m_more.timerId()) {
        QScrollArea::timerEvent(e);
        return;
    }
    makeVisible();
}

void KDSLocalOrder::place()
{
    const int colWidth = columnWidth();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QList<int> bottoms(columns(), 0);
    for (int i = 0; i < m_cards.size(); ++i) {
        const int col = int(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
        const int visualCol = rtl ? columns() - 1 - col : col;
        m_cards.at(i)->setGeometry(visualCol * (colWidth + GAP), bottoms.at(col), colWidth, m_cardHeights.at(i));
        m_cards.at(i)->show();
        bottoms[col] += m_cardHeights.at(i) + GAP;
    }
    m_columnBottoms = bottoms;
    const int height = *std::max_element(bottoms.begin(), bottoms.end());
    m_canvas->resize(viewport()->width(), qMax(height, viewport()->height()));
}

void KDSLocalOrder::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    // The cards' heights follow their width: lay the made ones out again at the new one.
    const int colWidth = columnWidth();
    for (int i = 0; i < m_cards.size(); ++i) {
        m_cardHeights[i] = cardHeight(m_cards.at(i), colWidth);
        m_made[i].width = colWidth;
        m_made[i].height = m_cardHeights.at(i);
    }
    if (!m_cards.isEmpty())
        place();
    else
        m_canvas->resize(viewport()->width(), viewport()->height());
    makeVisible();
}

KDSCard::Card KDSLocalOrder::cardOf(const Json &order) const
{
    return KDSCard::card(order, m_view, Platform::clock().now());
}

bool KDSLocalOrder::passes(const Json &order, const QString &searchTxt) const
{
    return KDSCard::shown(order, searchTxt);
}

QWidget *KDSLocalOrder::build(const Json &order, const KDSCard::Card &c, QWidget *parent)
{
    const QColor colour = ageColor(c.age);
    auto *card = new QFrame(parent);
    // Made whole before it shows: its parts are laid out and styled once, when it is placed.
    card->hide();
    card->setObjectName(QStringLiteral("kdsCard"));
    card->setProperty("ageColor", colour);
    card->setStyleSheet(
        QStringLiteral("QFrame#kdsCard{border:2px solid %1;border-radius:5px;background:palette(window);}")
            .arg(colour.name()));
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(2, 2, 2, 8);
    l->setSpacing(0);

    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("kdsCardHeader"));
    header->setStyleSheet(QStringLiteral("QFrame#kdsCardHeader{background:%1;border-top-left-radius:5px;"
                                         "border-top-right-radius:5px;}")
                              .arg(colour.name()));
    auto *h = new QVBoxLayout(header);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(2);
    const QString white = QStringLiteral("white");
    QLabel *token = kdsBoardLabel(c.token, 22, true, Qt::AlignHCenter, white);
    token->setObjectName(QStringLiteral("kdsToken"));
    h->addWidget(token);
    QLabel *place
        = c.place.isEmpty() ? nullptr : kdsBoardLabel(c.place, m_portrait ? 16 : 20, false, kdsLeading(), white);
    QLabel *time = kdsBoardLabel(c.time, 14, false, m_portrait ? kdsLeading() : kdsTrailing(), white);
    time->setObjectName(QStringLiteral("kdsTime"));
    if (place)
        place->setObjectName(QStringLiteral("kdsPlace"));
    if (m_portrait) {
        if (place)
            h->addWidget(place);
        h->addWidget(time);
    } else {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        if (place)
            row->addWidget(place, 1);
        else
            row->addStretch(1);
        row->addWidget(time, 1);
        h->addLayout(row);
    }
    if (!c.customer.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        auto *icon = new QLabel;
        icon->setPixmap(VelkoIcons::pixmap(VelkoIcons::Person, Qt::white, 18, devicePixelRatioF()));
        icon->setStyleSheet(QStringLiteral("background:transparent;"));
        row->addWidget(icon);
        QLabel *name = kdsBoardLabel(c.customer, 14, false, kdsLeading(), white);
        name->setObjectName(QStringLiteral("kdsCustomer"));
        row->addWidget(name, 1);
        h->addLayout(row);
    }
    l->addWidget(header);

    const Json &lines = KDSCard::items(order);
    // One copy of the order for all the card's buttons.
    const auto shared = std::make_shared<const Json>(order);
    const auto makeButton = [&](int i, QWidget *list) -> QPushButton * {
        const Json lineMap = lines[size_t(i)];
        // Painted: a long order's card holds dozens of them.
        VelkoButton *button = VelkoButton::painted(
            tr_(c.lines.at(i).button.toLatin1().constData()),
            [this, lineMap, shared] {
                if (m_servClick)
                    m_servClick(lineMap, *shared);
            },
            list);
        button->setObjectName(QStringLiteral("kdsLineButton"));
        return button;
    };
    l->addWidget(new KDSLineList(c.lines, makeButton, card));
    if (!c.orderButton.isEmpty()) {
        auto *button = new VelkoButton(tr_(c.orderButton.toLatin1().constData()), [this, shared] {
            if (m_allServClick)
                m_allServClick(*shared);
        });
        button->setObjectName(QStringLiteral("kdsOrderButton"));
        button->setMinimumHeight(48);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(8, 8, 8, 0);
        row->addWidget(button);
        l->addLayout(row);
    }
    return card;
}
