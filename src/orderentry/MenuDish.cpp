#include "orderentry/MenuDish.h"

#include "app/AppScope.h"
#include "orderentry/MenuDishText.h"
#include "orderentry/PlaceOrderProvider.h"
#include "orderentry/PlaceOrderState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

MenuDish::MenuDish(
    const DishPojo &dish, int position, Action tap, Action longPress, const QString &listType, QWidget *parent)
    : QPushButton(parent)
    , m_dish(dish)
    , m_position(position)
    , m_tap(std::move(tap))
    , m_longPress(std::move(longPress))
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
    Q_UNUSED(listType); // only the list style so far
    buildList();
}

void MenuDish::buildList()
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
    QColor tile = ColorHelper::itemColor(m_position, colorStyle);
    if (const auto code = ColorHelper::convertStringToColor(m_dish.colorCode.value_or(QString())))
        tile = *code;
    // Dark text on light tiles and white on dark ones, so the name reads at arm's length.
    const QString ink = tile.lightnessF() > 0.6 ? QStringLiteral("#212121") : QStringLiteral("white");
    setStyleSheet(QStringLiteral("QPushButton#menuDish{background:%1;border:none;border-radius:6px;}"
                                 "QPushButton#menuDish:pressed{background:%2;}QLabel{color:%3;background:transparent;}")
                      .arg(tile.name(QColor::HexArgb), tile.darker(120).name(QColor::HexArgb), ink));
    setMinimumHeight(LIST_ROW_HEIGHT);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(14, 6, 14, 6);
    l->setSpacing(12);
    auto *name = new ElidedLabel;
    name->setObjectName(QStringLiteral("menuDishName"));
    name->setFont(ColorHelper::font(20, true));
    name->setFullText(m_dish.dishname.value_or(QString()));
    auto *price = new QLabel(MenuDishText::priceText(m_dish, dval, showPriceWt));
    price->setObjectName(QStringLiteral("menuDishPrice"));
    price->setFont(ColorHelper::font(20, true));
    price->setTextFormat(Qt::PlainText);
    for (QLabel *label : {static_cast<QLabel *>(name), price})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(name, 1);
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
