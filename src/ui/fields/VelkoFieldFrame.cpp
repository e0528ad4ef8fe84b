/*
 * Wraps an editor widget in its label, box and error line, and recolours them as its state
 * changes. The constructor builds the parts the decoration asks for and then watches the editor's
 * focus through an event filter. Focus changes and setError() both end in restyle(), which derives
 * the colours from two things: whether the error label has text and whether the field is active.
 * The error label's text is thus the error state itself, with no separate flag.
 */
#include "ui/fields/VelkoFieldFrame.h"

#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VelkoFieldFrame::VelkoFieldFrame(QWidget *editor, const VelkoDecoration &decoration, QWidget *parent)
    : QWidget(parent)
    , m_dec(decoration)
    , m_editor(editor)
{
    const VelkoTheme &t = ColorHelper::theme();
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    if (!m_dec.label.isEmpty()) {
        m_label = new QLabel(m_dec.label);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(ColorHelper::font(14));
        col->addWidget(m_label);
    }
    m_box = new QFrame;
    m_box->setObjectName(QStringLiteral("velkoFieldBox"));
    auto *row = new QHBoxLayout(m_box);
    // Custom padding means no vertical margin from the frame; otherwise 6 pixels go above and
    // below the editor.
    const int vpad = m_dec.customPadding ? 0 : 6;
    row->setContentsMargins(m_dec.rounded ? 18 : 12, vpad, m_dec.rounded ? 12 : 8, vpad);
    row->setSpacing(8);
    if (m_dec.icon)
        row->addWidget(m_dec.icon);
    // The direction mark becomes part of the label's text, so prefixLabel()->text() for "+33" is
    // four characters long, not three.
    if (!m_dec.preTxt.isEmpty()) {
        // A country code reads left to right in every language.
        m_prefix = new QLabel(QChar(0x200E) + m_dec.preTxt);
        m_prefix->setObjectName(QStringLiteral("velkoFieldPrefix"));
        m_prefix->setFont(ColorHelper::font(18));
        m_prefix->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(t.text.name()));
        row->addWidget(m_prefix);
    }
    row->addWidget(editor, 1);
    // Only one trailing part is shown: a widget wins over either icon, and suffixIcon wins over
    // endIcon.
    if (m_dec.suffix) {
        row->addWidget(m_dec.suffix);
    } else if (m_dec.suffixIcon || m_dec.endIcon) {
        auto *icon = new QLabel;
        icon->setPixmap(
            VelkoIcons::pixmap(m_dec.suffixIcon ? *m_dec.suffixIcon : *m_dec.endIcon, t.icon, 24, devicePixelRatioF()));
        // Clicks on the icon pass through the label to what lies beneath it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
    }
    // An explicit minimum outweighs the fixed policy in a squeezed form: never below what a tall
    // (multi-line) editor needs.
    m_box->setMinimumHeight(qMax(m_dec.rounded ? 48 : 52, row->minimumSize().height()));
    m_box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    col->addWidget(m_box);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("velkoFieldError"));
    m_error->setFont(ColorHelper::font(14));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::DARKREDCLR).name()));
    m_error->hide();
    col->addWidget(m_error);
    // The editor, not the frame, receives the focus, so its events have to be watched from here.
    editor->installEventFilter(this);
    restyle();
}

void VelkoFieldFrame::setError(const QString &error)
{
    m_error->setText(error);
    // With a reserved line the label stays visible even when its text is cleared, so the layout
    // below does not move.
    m_error->setVisible(m_errorLine || !error.isEmpty());
    restyle();
}

void VelkoFieldFrame::reserveErrorLine()
{
    m_errorLine = true;
    // This is a minimum of one text line; a longer message still wraps and makes the frame taller.
    m_error->setMinimumHeight(QFontMetrics(m_error->font()).lineSpacing());
    m_error->show();
}

QString VelkoFieldFrame::error() const
{
    return m_error->text();
}

void VelkoFieldFrame::setActive(bool active)
{
    m_active = active;
    restyle();
}

bool VelkoFieldFrame::eventFilter(QObject *o, QEvent *e)
{
    // The event is only observed and then passed on to the base class, so the editor still handles
    // its own focus change.
    if (o == m_editor && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        setActive(e->type() == QEvent::FocusIn);
    return QWidget::eventFilter(o, e);
}

void VelkoFieldFrame::restyle()
{
    const VelkoTheme &t = ColorHelper::theme();
    // An error outranks focus: a focused field with an error gets a red border 2 pixels wide, a
    // focused one without gets the base colour at 2, and an idle one the divider colour at 1.
    const bool err = m_error && !m_error->text().isEmpty();
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    QColor border = ColorHelper::color(ColorHelper::DIVIDERCLR);
    if (err)
        border = ColorHelper::color(ColorHelper::DARKREDCLR);
    else if (m_active)
        border = main;
    const QString fill = m_dec.filled ? t.pageBg.name() : QStringLiteral("transparent");
    // The rounded box has no border, so there an error shows only in the label colour and the
    // message below.
    if (m_dec.rounded)
        m_box->setStyleSheet(
            QStringLiteral("#velkoFieldBox{background:%1;border:none;border-radius:24px;}")
                .arg(t.dark ? QColor(0xFF2A2A2A).name() : ColorHelper::color(ColorHelper::BGCLR).name()));
    else
        m_box->setStyleSheet(QStringLiteral("#velkoFieldBox{background:%1;border:%2px solid %3;border-radius:0;}")
                                 .arg(fill)
                                 .arg(m_active || err ? 2 : 1)
                                 .arg(border.name()));
    if (m_label)
        m_label->setStyleSheet(QStringLiteral("color:%1;").arg(err ? border.name() : main.name()));
}
