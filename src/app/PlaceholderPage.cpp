/*
 * Builds a simple page from a route name: a centred title above a translated note, plus a back
 * arrow when a navigator is given. The arrow and the back keys both end in back(), which pops only
 * while this page is the current one. A language change refreshes the note alone.
 */
#include "app/PlaceholderPage.h"

#include "core/AppLocalizations.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(
    const QString &routeName, const QVariant &argument, Navigator *navigator, QWidget *parent)
    : QWidget(parent)
    , m_routeName(routeName)
    , m_argument(argument)
    , m_navigator(navigator)
{
    setObjectName(routeName);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    if (m_navigator) {
        m_back = velkoAppBar::backButton(this, ColorHelper::theme().icon, [this] { back(); });
        m_back->setObjectName(QStringLiteral("placeholderBack"));
        layout->addWidget(m_back, 0, Qt::AlignLeading);
        // The first page of a stack has nothing to go back to.
        connect(m_navigator, &Navigator::currentChanged, this, [this] {
            if (m_navigator->currentPage() == this)
                m_back->setVisible(m_navigator->canPop());
        });
    }
    auto *title = new QLabel(routeName, this);
    title->setFont(ColorHelper::font(22, true));
    title->setAlignment(Qt::AlignCenter);
    m_note = new QLabel(this);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(m_note);
    layout->addStretch();
    // Has to follow the creation of m_note, which it writes to.
    retranslate();
}

void PlaceholderPage::back()
{
    if (m_navigator && m_navigator->canPop() && m_navigator->currentPage() == this)
        m_navigator->pop();
}

void PlaceholderPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PlaceholderPage::keyPressEvent(QKeyEvent *event)
{
    if (m_navigator && velkoAppBar::isBackKey(event)) {
        // The key is consumed even when back() finds nothing to pop, so it does not travel on to
        // the parent widget.
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlaceholderPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The keys reach the page even when nothing on it was clicked yet.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void PlaceholderPage::retranslate()
{
    m_note->setText(tr_("screen_not_available"));
}
