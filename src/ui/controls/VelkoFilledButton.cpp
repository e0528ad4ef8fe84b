#include "ui/controls/VelkoFilledButton.h"

#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>

VelkoFilledButton::VelkoFilledButton(const QString &label, const QColor &fill, Action action, int bottomMargin,
    bool corner, int minHeight, QWidget *content, QWidget *parent)
    : QPushButton(content ? QString() : label, parent)
    , m_action(std::move(action))
    , m_fill(fill)
{
    setFont(ColorHelper::font(18, true));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:%2px;"
                                 "min-height:%3px;margin-bottom:%4px;padding:0 12px;}"
                                 "QPushButton:pressed{background:%5;}")
                      .arg(fill.name(QColor::HexArgb))
                      .arg(corner ? 5 : 0)
                      .arg(qMax(minHeight, 44))
                      .arg(bottomMargin)
                      .arg((m_action ? fill.darker(120) : fill).name(QColor::HexArgb)));
    if (content) {
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(8, 0, 8, bottomMargin);
        l->addWidget(content, 0, Qt::AlignCenter);
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}
