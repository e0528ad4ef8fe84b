#include "ui/controls/VelkoAddBtn.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/velkoStyle.h"

#include <QHBoxLayout>
#include <QLabel>

VelkoAddBtn::VelkoAddBtn(const QString &label, std::function<void()> action, QWidget *parent)
    : QPushButton(parent)
{
    // A finger's height with the border: the box's own minimum is for shorter buttons.
    setStyleSheet(velkoStyle::buttonBoxBorder() + QStringLiteral("QPushButton{min-height:46px;}"));
    setCursor(Qt::PointingHandCursor);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(10, 4, 10, 4);
    l->setSpacing(6);
    auto *icon = new QLabel;
    icon->setPixmap(VelkoIcons::pixmap(VelkoIcons::AddCircle, Qt::white, 22, devicePixelRatioF()));
    auto *text = new QLabel;
    text->setFont(ColorHelper::font(16, true));
    text->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    text->setWordWrap(true);
    // Two lines at most; the rest is cut with an ellipsis.
    const QFontMetrics fm(text->font());
    const QString first = fm.elidedText(label, Qt::ElideNone, 10000);
    text->setText(label);
    text->setMaximumHeight(fm.lineSpacing() * 2 + 2);
    text->setToolTip(first);
    for (QLabel *w : {icon, text})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(icon);
    l->addWidget(text, 1);
    setMinimumHeight(48);
    connect(this, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
}

QSize VelkoAddBtn::sizeHint() const
{
    return layout()->sizeHint().expandedTo(QSize(0, 48));
}

QSize VelkoAddBtn::minimumSizeHint() const
{
    return layout()->minimumSize().expandedTo(QSize(0, 48));
}

int VelkoAddBtn::heightForWidth(int w) const
{
    return qMax(48, layout()->totalHeightForWidth(w));
}
