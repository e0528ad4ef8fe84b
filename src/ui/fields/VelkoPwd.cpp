/*
 * Wraps a line edit that starts masked, an eye button and an optional lock icon in one decorated
 * frame. A click on the eye flips a flag; the echo mode and the icon follow it while the text
 * stays untouched. validate puts its message in the frame or clears it, and save hands the text to
 * the caller's action.
 */
#include "ui/fields/VelkoPwd.h"

#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

VelkoPwd::VelkoPwd(const QString &label, const QString &emptyMessage, bool isPin, bool lock,
    std::function<void(const QString &)> onSave, QWidget *parent)
    : QWidget(parent)
    , m_emptyMessage(emptyMessage)
    , m_onSave(std::move(onSave))
    , m_edit(new QLineEdit)
    , m_eye(new QToolButton)
{
    const VelkoTheme &t = ColorHelper::theme();
    m_edit->setFont(ColorHelper::font(18));
    m_edit->setMinimumHeight(44);
    m_edit->setPlaceholderText(label);
    m_edit->setStyleSheet(QStringLiteral("background:transparent;border:none;color:%1;").arg(t.text.name()));
    m_edit->setEchoMode(QLineEdit::Password);
    if (isPin) {
        m_edit->setMaxLength(4);
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData);
    } else {
        m_edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    m_eye->setFixedSize(44, 44);
    m_eye->setIconSize(QSize(24, 24));
    m_eye->setCursor(Qt::PointingHandCursor);
    m_eye->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    connect(m_eye, &QToolButton::clicked, this, [this] {
        m_shown = !m_shown;
        m_edit->setEchoMode(m_shown ? QLineEdit::Normal : QLineEdit::Password);
        updateEye();
    });
    // The click handler has not run yet, so this call gives the button its first icon, the one for
    // m_shown = false, in step with the masked echo mode set above.
    updateEye();
    QLabel *lockIcon = nullptr;
    if (lock) {
        lockIcon = new QLabel;
        lockIcon->setPixmap(VelkoIcons::pixmap(VelkoIcons::Lock, t.icon, 22, devicePixelRatioF()));
    }
    m_frame = new VelkoFieldFrame(m_edit, velkoCustom::velkoBoxDecoration(label, label, m_eye, this, true, lockIcon));
    m_frame->reserveErrorLine();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_frame);
}

void VelkoPwd::updateEye()
{
    m_eye->setIcon(VelkoIcons::icon(m_shown ? VelkoIcons::Eye : VelkoIcons::EyeOff, ColorHelper::theme().icon, 24));
}

// Emptiness is the only test, so a PIN of 2 digits passes as one of 4 does. An empty error string
// takes an earlier message away.
bool VelkoPwd::validate()
{
    const bool ok = !m_edit->text().isEmpty();
    m_frame->setError(ok ? QString() : m_emptyMessage);
    return ok;
}

// Passes the text on unchecked, so validate has to come first.
void VelkoPwd::save()
{
    if (m_onSave)
        m_onSave(m_edit->text());
}

QString VelkoPwd::text() const
{
    return m_edit->text();
}

QString VelkoPwd::error() const
{
    return m_frame->error();
}
