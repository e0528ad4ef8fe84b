/*
 * Builds one picture button for each entry of MenuLayoutChoice::options() and arranges them for
 * the window's orientation. A click goes through pick() to MenuLayoutChoice::choose(), and the
 * dialog closes when that reports a stored change. The dialog's minimum width must be set before
 * the cards are made, because menuRow() derives their width from it.
 */
#include "printsettings/MenuUIDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QSize CARD_LANDSCAPE(240, 150);
const QSize CARD_PORTRAIT(150, 210);
} // namespace

MenuUIDialog::MenuUIDialog(PlaceOrderProvider &provider, QWidget *parent)
    : QWidget(parent)
    , m_choice(provider)
{
    // Without a parent there is no window to measure, so a landscape size is assumed.
    const QSizeF screen = parent ? QSizeF(parent->window()->size()) : QSizeF(1280, 800);
    const bool landscape = DimenHelper::isLandscape(screen);
    // Wider than the usual alert card: three pictures have to stay readable side by side.
    const double wanted = landscape ? 3 * (CARD_LANDSCAPE.width() + 24) + 2 * 15 + 40 : screen.width() * 0.9;
    // In landscape the wanted width is 3 * 264 + 30 + 40 = 862; a window 800 wide limits it to
    // 768, which leaves 16 on each side.
    setMinimumWidth(int(qMin(wanted, screen.width() - 32)));

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(20, 12, 20, 20);
    l->setSpacing(12);

    auto *bar = new QHBoxLayout;
    if (m_choice.hadLayout()) {
        m_back = velkoAppBar::backButton(this, ColorHelper::theme().icon, [this] { VelkoDialog::pop(this); });
        bar->addWidget(m_back);
    }
    QLabel *title = AlertParts::title(tr_("set_menu_ui"));
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(title, 1);
    if (m_back)
        bar->addSpacing(m_back->sizeHint().width()); // keeps the title centred
    l->addLayout(bar);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    const QList<MenuLayoutOption> &options = MenuLayoutChoice::options();
    for (int i = 0; i < options.size(); ++i) {
        QToolButton *c = menuRow(options[i], landscape);
        // Landscape puts all cards in one row; in portrait the third one, index 2, starts a second
        // row.
        if (landscape || i < 2)
            grid->addWidget(c, 0, i);
        else
            grid->addWidget(c, 1, 0); // below the first two, no wider than half the width
    }
    for (int col = 0; col < grid->columnCount(); ++col)
        grid->setColumnStretch(col, 1);
    l->addLayout(grid);
    for (int i = 1; i < m_cards.size(); ++i)
        setTabOrder(m_cards[i - 1], m_cards[i]);
}

QToolButton *MenuUIDialog::menuRow(const MenuLayoutOption &option, bool landscape)
{
    auto *c = new QToolButton;
    // card() finds a button by this property.
    c->setProperty("layout", option.value);
    c->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const QPixmap picture(u":/assets/images/"_qs + (landscape ? option.landscapePicture : option.portraitPicture));
    c->setIcon(picture);
    const QSize picSize = landscape ? CARD_LANDSCAPE : CARD_PORTRAIT;
    c->setIconSize(picSize);
    // At a dialog width of 768 a landscape card gets min(264, 256) = 256, so three cards never
    // demand more than the dialog's minimum width.
    c->setMinimumWidth(qMin(picSize.width() + 24, minimumWidth() / 3));
    c->setText(tr_(option.captionKey));
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    const bool current = option.value == m_choice.current();
    const QColor frame = ColorHelper::color(current ? ColorHelper::BASECLR : ColorHelper::DIVIDERCLR);
    // The two literals join into one string before arg() fills in the frame colour and the focus
    // colour.
    c->setStyleSheet(u"QToolButton{border:2px solid %1;border-radius:6px;padding:8px;background:white;}"
                     "QToolButton:focus{border-color:%2;}"_qs.arg(
                         frame.name(), ColorHelper::color(ColorHelper::DARKBASECLR).name()));
    const QString value = option.value;
    connect(c, &QToolButton::clicked, this, [this, value] { pick(value); });
    m_cards.append(c);
    return c;
}

QToolButton *MenuUIDialog::card(const QString &value) const
{
    // Returns nullptr for a value that no card carries.
    for (QToolButton *c : m_cards)
        if (c->property("layout").toString() == value)
            return c;
    return nullptr;
}

void MenuUIDialog::pick(const QString &value)
{
    // Clicking the layout that is already current stores nothing and leaves the dialog open.
    if (m_choice.choose(value))
        VelkoDialog::pop(this);
}
