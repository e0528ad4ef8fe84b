/*
 * Lays out a quantity between two optional round buttons. The text is set once in the constructor
 * and a tap only runs the caller's action, so showing a new quantity takes a new widget or a
 * change to the inner label.
 */
#include "ui/controls/VelkoQty.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
// The icon is 30; the button around it is larger so a thumb can hit it.
constexpr int kTap = 48;

// Without an action the result is a blank of the same size, which keeps the quantity in place, and
// `out` is not written, so the matching accessor goes on returning null.
QWidget *slot(VelkoIcons::Kind kind, const std::function<void()> &action, QToolButton **out)
{
    if (!action) {
        auto *gap = new QWidget;
        gap->setFixedSize(kTap, kTap);
        return gap;
    }
    auto *b = new QToolButton;
    b->setIcon(VelkoIcons::icon(kind, ColorHelper::theme().icon, 30));
    b->setIconSize(QSize(30, 30));
    b->setFixedSize(kTap, kTap);
    b->setCursor(Qt::PointingHandCursor);
    // The radius is half of kTap, which makes the pressed background a full circle; change the two
    // together.
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;border-radius:24px;}"
                                    "QToolButton:pressed{background:%1;}")
                         .arg(ColorHelper::theme().splash.name(QColor::HexArgb)));
    QObject::connect(b, &QToolButton::clicked, b, action);
    *out = b;
    return b;
}
} // namespace

VelkoQty::VelkoQty(const QString &qty, std::function<void()> onPlus, std::function<void()> onMinus, QWidget *parent)
    : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(slot(VelkoIcons::RemoveCircleOutline, onMinus, &m_minus));
    auto *label = new QLabel(qty);
    label->setObjectName(QStringLiteral("velkoQtyValue"));
    label->setFont(ColorHelper::font(18));
    label->setMinimumWidth(20);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().text.name()));
    l->addWidget(label);
    l->addWidget(slot(VelkoIcons::AddCircleOutline, onPlus, &m_plus));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
