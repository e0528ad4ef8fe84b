/*
 * Stacks a tappable heading over a body and shows or hides the body. A tap or key on the heading
 * calls back into setOpen() with the opposite state, which stores it, restyles and then emits.
 * restyle() derives the colour, arrow, body and heading line from m_open alone; the constructor
 * ends with it too, so the first state is applied without a signal.
 */
#include "ui/controls/ExpandableSection.h"

#include "ui/controls/WrapLabel.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Knows nothing of open or closed: it only turns a left click, Space or Enter into a call of
// m_tap.
class SectionHeading : public QWidget
{
public:
    explicit SectionHeading(std::function<void()> tap)
        : m_tap(std::move(tap))
    {
        setObjectName(QStringLiteral("sectionHeader"));
        setCursor(Qt::PointingHandCursor);
        // Reached with the Tab key, while a click leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setMinimumHeight(56);
        // A tall place for the section grows its body, never its heading.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acting on the release, and only inside the heading, lets the user drag off it to cancel.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_tap)
            m_tap();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (m_tap)
                m_tap();
            // Keys used here stop here; the others go to the base class, which lets the parent
            // have them.
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    std::function<void()> m_tap;
};

QWidget *sectionLine()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    return line;
}

} // namespace

ExpandableSection::ExpandableSection(const QString &title, bool open, Look look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_open(open)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The layout makes the heading a child of this section, so the captured pointer does not
    // outlive it.
    m_header = new SectionHeading([this] { setOpen(!m_open); });
    auto *h = new QHBoxLayout(m_header);
    h->setContentsMargins(16, 0, 16, 0);
    // Titles are names from the service or the user: never markup, and however long, wrapped
    // inside the heading.
    m_title = new WrapLabel(title);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setFont(ColorHelper::font(m_look.titleSize));
    h->addWidget(m_title, 1);
    m_arrow = new QLabel;
    h->addWidget(m_arrow);
    l->addWidget(m_header);
    if (m_look.dividers) {
        // Only this line is remembered, because it goes away with the body; the lower one stays in
        // both states. Without dividers the pointer remains null, which restyle() tests for.
        m_headLine = sectionLine();
        l->addWidget(m_headLine);
    }
    m_body = new QWidget;
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    l->addWidget(m_body);
    if (m_look.dividers)
        l->addWidget(sectionLine());
    // Last, since it uses the title, the arrow, the body and the heading line.
    restyle();
}

void ExpandableSection::setOpen(bool open)
{
    // A repeated state emits nothing, so a receiver that sets the same state back cannot start a
    // loop.
    if (m_open == open)
        return;
    m_open = open;
    restyle();
    // Sent after the restyle, so receivers find the body already shown or hidden.
    emit openChanged(open);
}

void ExpandableSection::restyle()
{
    const QColor colour
        = m_open && m_look.tintWhileOpen ? ColorHelper::color(ColorHelper::BASECLR) : ColorHelper::theme().text;
    QPalette p = m_title->palette();
    p.setColor(QPalette::WindowText, colour);
    m_title->setPalette(p);
    // One icon serves both states, turned half round while open.
    m_arrow->setPixmap(VelkoIcons::icon(VelkoIcons::ArrowDown, colour, 24)
                           .pixmap(24, 24)
                           .transformed(QTransform().rotate(m_open ? 180 : 0)));
    m_body->setVisible(m_open);
    if (m_headLine)
        m_headLine->setVisible(m_open);
}
