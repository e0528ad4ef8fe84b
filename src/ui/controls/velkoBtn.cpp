/*
 * Creates close buttons and a filled text button, all returned without a parent for the caller to
 * place. The close buttons share one builder and differ in colours and surrounding space; a given
 * action replaces the closing of the dialog, so it has to close it itself if that is wanted.
 */
#include "ui/controls/velkoBtn.h"

#include "ui/controls/ShrinkLabel.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *closeButton(const QColor &iconColor, const QString &bg, velkoBtn::Action onclick)
{
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("velkoClose"));
    b->setIcon(VelkoIcons::icon(VelkoIcons::Close, iconColor, 24));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(48, 48);
    b->setCursor(Qt::PointingHandCursor);
    // On a transparent button a press shows as a faint dark veil, on a filled one as a dark grey.
    b->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;}QToolButton:pressed{background:%2;}")
                         .arg(bg, bg == u"transparent" ? QStringLiteral("#22000000") : QStringLiteral("#555")));
    QPointer<QToolButton> self(b);
    QObject::connect(b, &QToolButton::clicked, b, [self, onclick] {
        if (onclick)
            onclick();
        else if (self)
            VelkoDialog::pop(self);
    });
    return b;
}

} // namespace

namespace velkoBtn {

QWidget *velkoCloseBtn(QWidget *, Action onclick)
{
    return closeButton(ColorHelper::theme().icon, QStringLiteral("transparent"), std::move(onclick));
}

QWidget *velkoCloseBtn1(QWidget *, Action onclick)
{
    return closeButton(Qt::white, ColorHelper::color(ColorHelper::GRAYCLR).name(), std::move(onclick));
}

QWidget *velkoCloseBtn2(QWidget *)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 20);
    l->addWidget(closeButton(Qt::black, ColorHelper::color(ColorHelper::LIGHTGRAYCLR).name(), {}));
    return w;
}

QWidget *btnUI(const QString &label, Action action, const QColor &btnBg)
{
    auto *b = new QPushButton;
    b->setFixedHeight(45);
    b->setCursor(Qt::PointingHandCursor);
    // The alpha of the colour is kept in both states. darker(120) divides the brightness by 1.2,
    // so 240 becomes 200 while pressed.
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %1;border-radius:5px;}"
                                    "QPushButton:pressed{background:%2;}")
                         .arg(btnBg.name(QColor::HexArgb), btnBg.darker(120).name(QColor::HexArgb)));
    auto *l = new QHBoxLayout(b);
    l->setContentsMargins(8, 0, 8, 0);
    auto *text = new ShrinkLabel(label, 18, 12, true, Qt::white);
    // The label covers the button's face; without this it could take the presses meant for the
    // button.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(text);
    QObject::connect(b, &QPushButton::clicked, b, [action] {
        if (action)
            action();
    });
    return b;
}

QWidget *btnUI(const QString &label, Action action)
{
    return btnUI(label, std::move(action), ColorHelper::color(ColorHelper::BASECLR));
}

} // namespace velkoBtn
