/*
 * Shows the controller's text in a read-only edit and opens the caller's chooser on a tap or a
 * key. The choice comes back through the controller's textChanged signal, which updates the edit
 * and, if an error is showing, validates again so that a good choice clears it. Key and mouse
 * events both reach the chooser through the event filter on the edit.
 */
#include "ui/fields/velkoDropDown.h"

#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

velkoDropDown::velkoDropDown(const QString &label, VelkoTextController *ctrl, std::function<void()> onTap,
    std::function<std::optional<QString>(const QString &)> validator, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_validator(std::move(validator))
    , m_edit(new QLineEdit(ctrl ? ctrl->text() : QString()))
{
    m_edit->setReadOnly(true);
    m_edit->setFont(ColorHelper::font(18));
    m_edit->setMinimumHeight(44);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setStyleSheet(
        QStringLiteral("background:transparent;border:none;color:%1;").arg(ColorHelper::theme().text.name()));
    m_edit->installEventFilter(this);
    // m_frame is assigned only further down. The lambda reads it when the controller emits, so the
    // controller must not change before the constructor has got that far.
    if (ctrl)
        connect(ctrl, &VelkoTextController::textChanged, this, [this](const QString &t) {
            m_edit->setText(t);
            if (!m_frame->error().isEmpty())
                validate();
        });
    m_frame
        = new VelkoFieldFrame(m_edit, velkoCustom::velkoBoxDecoration(QString(), label, VelkoIcons::ArrowDown, this));
    if (m_validator)
        m_frame->reserveErrorLine();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_frame);
}

bool velkoDropDown::validate()
{
    // Without a validator every text is valid.
    const auto err = m_validator ? m_validator(m_edit->text()) : std::nullopt;
    m_frame->setError(err.value_or(QString()));
    return !err;
}

QString velkoDropDown::error() const
{
    return m_frame->error();
}

bool velkoDropDown::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_edit && e->type() == QEvent::MouseButtonRelease) {
        if (m_onTap)
            m_onTap();
        // Consumed even with no action set, so the release goes neither to the edit nor to the
        // parent.
        return true;
    }
    // From the keyboard it opens as a combo box does; Enter stays with the form (next field).
    if (o == m_edit && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Down || key == Qt::Key_F4) {
            if (m_onTap)
                m_onTap();
            // The key ends here, so the edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
