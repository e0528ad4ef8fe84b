/*
 * Lays a label and an icon over a button that paints nothing itself and keeps them in step with a
 * choice. Each `changed` refreshes the label, the button's text and the geometry, and a click runs
 * the choice's `tap`. The connections hold the choice by reference, so it must outlive this
 * control.
 */
#include "inventory/EntryPickControl.h"

#include "inventory/EntryPickChoice.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kPickIcon = 20;
constexpr int kPickGap = 6;
constexpr int kPickPad = 8;
// A long supplier name never takes the bar from the title.
constexpr int kPickMaxWidth = 280;

} // namespace

EntryPickControl::EntryPickControl(EntryPickChoice &choice, const QString &name, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setMaximumWidth(kPickMaxWidth);
    // Maximum lets the bar squeeze the control below its size hint but not stretch it beyond.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(kPickPad, 0, kPickPad, 0);
    l->setSpacing(kPickGap);
    m_label = new ElidedLabel;
    m_label->setObjectName(name + u"Text"_qs);
    m_label->setFont(ColorHelper::font(16));
    m_label->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    // Presses on the label and the icon fall through to the button, which makes the click.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon = new QLabel;
    m_icon->setPixmap(VelkoIcons::pixmap(VelkoIcons::Person, Qt::white, kPickIcon, devicePixelRatioF()));
    m_icon->setFixedSize(kPickIcon, kPickIcon);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(m_label, 1);
    l->addWidget(m_icon);
    auto update = [this, &choice] {
        m_label->setFullText(choice.controlText());
        setText(choice.controlText());
        // The size hint follows the text, so the layout has to ask for it again.
        updateGeometry();
    };
    update();
    connect(&choice, &EntryPickChoice::changed, this, update);
    connect(this, &QAbstractButton::clicked, this, [&choice] { choice.tap(); });
}

QString EntryPickControl::fullText() const
{
    return m_label->fullText();
}

QSize EntryPickControl::sizeHint() const
{
    const QSize text = m_label->sizeHint();
    // A label 100 wide gives 16 + 100 + 6 + 20 = 142; one 300 wide gives 342, cut to 280.
    return {qMin(kPickMaxWidth, 2 * kPickPad + text.width() + kPickGap + kPickIcon), qMax(48, text.height())};
}

QSize EntryPickControl::minimumSizeHint() const
{
    const QSize text = m_label->minimumSizeHint();
    return {2 * kPickPad + text.width() + kPickGap + kPickIcon, qMax(48, text.height())};
}

void EntryPickControl::paintEvent(QPaintEvent *)
{
    // The label and the picture draw themselves; the button is only the place to tap.
}
