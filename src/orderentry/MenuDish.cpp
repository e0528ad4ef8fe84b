#include "orderentry/MenuDish.h"

#include "core/PlaceOrderProvider.h"
#include "orderentry/DishImgUI.h"
#include "orderentry/MenuDishText.h"
#include "orderentry/PlaceOrderState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// The bounds of a grid tile's name size.
constexpr int MENU_DISH_NAME_MAX_PX = 22;
constexpr int MENU_DISH_NAME_MIN_PX = 12;

// The name's lines in a font and width, and whether a word had to be broken to make them.
QStringList menuDishNameLines(const QString &text, const QFont &font, int width, bool *brokeWord)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    *brokeWord = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        if (end > 0 && end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace())
            *brokeWord = true;
        out.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
}

} // namespace

MenuDish::NameFit MenuDish::fitName(const QString &text, int maxLines, QSize box)
{
    // A smaller size that keeps every word whole reads better than a larger one that splits a
    // word; only a word too long even at the least size is broken.
    for (const bool wholeWords : {true, false}) {
        for (int px = MENU_DISH_NAME_MAX_PX; px >= MENU_DISH_NAME_MIN_PX; --px) {
            const QFont font = ColorHelper::font(px, true);
            bool broke = false;
            QStringList lines = menuDishNameLines(text, font, box.width(), &broke);
            const int room = qMax(1, qMin(maxLines, box.height() / QFontMetrics(font).lineSpacing()));
            if (lines.size() <= room && !(wholeWords && broke))
                return {lines, px};
            if (!wholeWords && px == MENU_DISH_NAME_MIN_PX) {
                // The rest of the name goes into the last line that has room, cut.
                const QString rest = QStringList(lines.mid(room - 1)).join(QLatin1Char(' '));
                lines = lines.mid(0, room - 1);
                lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, box.width()));
                return {lines, px};
            }
        }
    }
    return {};
}

// The dish name, wrapped on up to a number of lines and set in the largest size between two
// bounds at which it fits; cut with an ellipsis only when even the least size does not fit.
class MenuDish::NameText final : public QWidget
{
public:
    NameText(const QString &text, int maxLines, const QColor &ink)
        : m_text(text)
        , m_maxLines(maxLines)
        , m_ink(ink)
    {
        setObjectName(QStringLiteral("menuDishName"));
        setAccessibleName(text);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    }
    QSize minimumSizeHint() const override
    {
        return QSize(10, QFontMetrics(ColorHelper::font(MENU_DISH_NAME_MIN_PX, true)).height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRect box = rect().adjusted(4, 2, -4, -2);
        if (box.width() <= 0 || box.height() <= 0)
            return;
        const NameFit fit = fitName(m_text, m_maxLines, box.size());
        QPainter p(this);
        p.setPen(m_ink);
        const QFont font = ColorHelper::font(fit.px, true);
        p.setFont(font);
        const QFontMetrics fm(font);
        int y = box.top() + (box.height() - int(fit.lines.size()) * fm.lineSpacing()) / 2;
        for (const QString &line : fit.lines) {
            p.drawText(QRect(box.left(), y, box.width(), fm.lineSpacing()), Qt::AlignCenter, line);
            y += fm.lineSpacing();
        }
    }

private:
    QString m_text;
    int m_maxLines;
    QColor m_ink;
};

MenuDish::MenuDish(
    const DishPojo &dish, int position, Action tap, Action longPress, const QString &listType, QWidget *parent)
    : QPushButton(parent)
    , m_dish(dish)
    , m_position(position)
    , m_tap(std::move(tap))
    , m_longPress(std::move(longPress))
    , m_list(listType == LIST)
{
    setObjectName(QStringLiteral("menuDish"));
    setCursor(Qt::PointingHandCursor);
    // The fake clock of the tests drives the long press as it drives every wait.
    m_pressTimer = Platform::clock().createTimer();
    connect(m_pressTimer.get(), &ClockTimer::timeout, this, [this] {
        m_longPressed = true;
        setDown(false);
        if (m_longPress)
            m_longPress(m_dish);
    });
    connect(this, &QPushButton::clicked, this, [this] {
        if (!m_longPressed && m_tap)
            m_tap(m_dish);
    });
    readLook();
    if (m_list)
        buildList();
    else
        buildGrid(listType == GRID_IMG);
}

void MenuDish::readLook()
{
    const PlaceOrderState *screen = PlaceOrderState::current();
    int dval = 2;
    bool showPriceWt = false;
    QString colorStyle;
    if (screen) {
        const PlaceOrderProvider &p = screen->provider();
        dval = p.dval();
        showPriceWt = p.showPriceWt() == u"true";
        colorStyle = p.colorStyle();
    }
    m_priceText = MenuDishText::priceText(m_dish, dval, showPriceWt);
    m_tileColor = ColorHelper::itemColor(m_position, colorStyle);
    if (const auto code = ColorHelper::convertStringToColor(m_dish.colorCode.value_or(QString())))
        m_tileColor = *code;
    // Dark text on light tiles and white on dark ones, so the name reads at arm's length.
    m_ink = m_tileColor.lightnessF() > 0.6 ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
    setStyleSheet(
        QStringLiteral("QPushButton#menuDish{background:%1;border:none;border-radius:6px;}"
                       "QPushButton#menuDish:pressed{background:%2;}QLabel{color:%3;background:transparent;}")
            .arg(m_tileColor.name(QColor::HexArgb), m_tileColor.darker(120).name(QColor::HexArgb), m_ink.name()));
    setAccessibleName(m_dish.dishname.value_or(QString()) + u' ' + m_priceText);
}

void MenuDish::buildList()
{
    setMinimumHeight(LIST_ROW_HEIGHT);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(14, 6, 14, 6);
    l->setSpacing(12);
    auto *name = new ElidedLabel;
    name->setObjectName(QStringLiteral("menuDishName"));
    name->setFont(ColorHelper::font(20, true));
    name->setFullText(m_dish.dishname.value_or(QString()));
    auto *price = new QLabel(m_priceText);
    price->setObjectName(QStringLiteral("menuDishPrice"));
    price->setFont(ColorHelper::font(20, true));
    price->setTextFormat(Qt::PlainText);
    for (QLabel *label : {static_cast<QLabel *>(name), price})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(name, 1);
    l->addWidget(price);
}

// The picture takes a little more than the name below it.
constexpr int MENU_TILE_PICTURE_SHARE = 9;
constexpr int MENU_TILE_NAME_SHARE = 8;

void MenuDish::buildGrid(bool withPicture)
{
    auto *l = new QVBoxLayout(this);
    l->setSpacing(2);
    if (withPicture) {
        l->setContentsMargins(0, 0, 0, 6);
        // The picture takes the upper part of the tile; a dish without one keeps the space.
        if (m_dish.dishimage.value_or(QString()).isEmpty())
            l->addStretch(MENU_TILE_PICTURE_SHARE);
        else
            l->addWidget(new DishImgUI(m_dish), MENU_TILE_PICTURE_SHARE);
    } else {
        l->setContentsMargins(0, 6, 0, 8);
    }
    l->addWidget(new NameText(m_dish.dishname.value_or(QString()), withPicture ? 3 : 4, m_ink), MENU_TILE_NAME_SHARE);
    auto *price = new QLabel(m_priceText);
    price->setObjectName(QStringLiteral("menuDishPrice"));
    price->setFont(ColorHelper::font(20, true));
    price->setTextFormat(Qt::PlainText);
    price->setAlignment(Qt::AlignCenter);
    price->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(price);
}

MenuDish::~MenuDish() = default;

QSize MenuDish::sizeHint() const
{
    return QSize(QPushButton::sizeHint().width(), LIST_ROW_HEIGHT);
}

void MenuDish::mousePressEvent(QMouseEvent *e)
{
    m_longPressed = false;
    if (e->button() == Qt::LeftButton)
        m_pressTimer->start(LONG_PRESS_MS, false);
    QPushButton::mousePressEvent(e);
}

void MenuDish::mouseReleaseEvent(QMouseEvent *e)
{
    m_pressTimer->stop();
    QPushButton::mouseReleaseEvent(e);
}
