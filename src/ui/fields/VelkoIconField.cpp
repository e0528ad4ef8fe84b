/*
 * Builds a tappable field around a read-only line edit set in a decorated frame with an icon. Text
 * flows one way: the controller's textChanged signal writes into the edit, and nothing here writes
 * back. A release on the edit is caught by the event filter, one elsewhere on the widget by
 * mouseReleaseEvent, and both run the same action if there is one.
 */
#include "ui/fields/VelkoIconField.h"

#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

VelkoIconField::VelkoIconField(
    const QString &hint, VelkoIcons::Kind icon, std::function<void()> onTap, VelkoTextController *ctrl, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_edit(new QLineEdit(ctrl ? ctrl->text() : QString()))
{
    m_edit->setReadOnly(true);
    m_edit->setFont(ColorHelper::font(18));
    m_edit->setPlaceholderText(hint);
    m_edit->setMinimumHeight(40);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setStyleSheet(
        QStringLiteral("background:transparent;border:none;color:%1;").arg(ColorHelper::theme().text.name()));
    m_edit->installEventFilter(this);
    // A text wider than the field shows from its start ("01 December 2026", not "ecember 2026").
    m_edit->setCursorPosition(0);
    // The edit is the connection's context object, so the connection ends with it and the lambda
    // cannot write to a deleted edit.
    if (ctrl)
        connect(ctrl, &VelkoTextController::textChanged, m_edit, [edit = m_edit](const QString &text) {
            edit->setText(text);
            edit->setCursorPosition(0);
        });
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new VelkoFieldFrame(m_edit, velkoCustom::velkoBoxDecoration1(this, hint, icon)));
    setCursor(Qt::PointingHandCursor);
}

// Swaps the edit's preferred width for the one its text needs: a field hint of 300 around an edit
// hint of 200, with 150 needed, gives 300 - 200 + 150 = 250.
int VelkoIconField::wholeTextWidth() const
{
    const QString shown = m_edit->text().isEmpty() ? m_edit->placeholderText() : m_edit->text();
    const QMargins text = m_edit->textMargins();
    const QMargins edit = m_edit->contentsMargins();
    const int frame
        = m_edit->hasFrame() ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit) : 0;
    // A line edit keeps two pixels each side of its text, and one for the cursor.
    const int editWidth = m_edit->fontMetrics().horizontalAdvance(shown) + text.left() + text.right() + edit.left()
        + edit.right() + 2 * frame + 5;
    // The icon, the frame and their gaps, as the field asks for them around its edit.
    return sizeHint().width() - m_edit->sizeHint().width() + editWidth;
}

bool VelkoIconField::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_edit && e->type() == QEvent::MouseButtonRelease) {
        if (m_onTap)
            m_onTap();
        // Consumed, so the release does not travel up to mouseReleaseEvent and run the action
        // twice.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void VelkoIconField::mouseReleaseEvent(QMouseEvent *)
{
    if (m_onTap)
        m_onTap();
}
