/*
 * Lists the outlets of the signed-in account and opens a login dialog for the chosen one. The
 * constructor builds the bar and an empty list, then fetchOutletList() fills m_outlets and the
 * list in the same order, so a row number is also the index into m_outlets. A delegate paints each
 * row from the lines stored under kLinesRole. The back button and the Escape and Back keys share
 * back(), which ends in the Login page.
 */
#include "signin/OutletList.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/OutletLogin.h"
#include "signin/SignInFlow.h"
#include "signin/authenticationAPI.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowPad = 10;
constexpr int kLineGap = 2;
// The row's lines, name first.
constexpr int kLinesRole = Qt::UserRole;

// One outlet row: its name in the large font, the sign-in name and the address below it.
class OutletRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The style draws just the background and selection; with the text left in, it would
        // appear beneath the lines painted below.
        opt.text.clear();
        const QWidget *w = opt.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        const QStringList lines = index.data(kLinesRole).toStringList();
        QRect r = opt.rect.adjusted(kRowPad, kRowPad, -kRowPad, -kRowPad);
        // Turns left into right for a right-to-left layout.
        const Qt::Alignment align = QStyle::visualAlignment(opt.direction, Qt::AlignLeft | Qt::AlignVCenter);
        p->save();
        // The selected row is tinted, not filled, so the text keeps its colour.
        p->setPen(opt.palette.color(QPalette::Text));
        for (int i = 0; i < lines.size(); ++i) {
            const QFont f = lineFont(i, opt.font);
            const QFontMetrics fm(f);
            p->setFont(f);
            p->drawText(QRect(r.left(), r.top(), r.width(), fm.height()), int(align),
                fm.elidedText(lines.at(i), Qt::ElideRight, r.width()));
            // Moves the top edge to the next line: a name 24 high starting at 10 puts the second
            // line at 10 + 24 + 2 = 36.
            r.setTop(r.top() + fm.height() + kLineGap);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList lines = index.data(kLinesRole).toStringList();
        int h = 2 * kRowPad;
        for (int i = 0; i < lines.size(); ++i)
            h += QFontMetrics(lineFont(i, option.font)).height() + (i ? kLineGap : 0);
        return {option.rect.width(), h + 1};
    }

private:
    static QFont lineFont(int line, const QFont &base) { return line == 0 ? ColorHelper::font(18) : base; }
};

} // namespace

OutletList::OutletList(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("outletListBar"));
    bar->setStyleSheet(QStringLiteral("#outletListBar { background: %1; } QLabel, QToolButton { color: white; }")
                           .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    auto *barRow = new QHBoxLayout(bar);
    QToolButton *backButton = velkoAppBar::backButton(this, Qt::white, [this] { back(); });
    backButton->setObjectName(QStringLiteral("outletListBack"));
    barRow->addWidget(backButton);
    auto *title = new QLabel(QStringLiteral("Tavikorn"));
    QFont f = title->font();
    f.setPixelSize(20);
    f.setBold(true);
    title->setFont(f);
    barRow->addWidget(title, 1);
    l->addWidget(bar);

    m_list = new QListWidget;
    QColor tint = ColorHelper::color(ColorHelper::BASECLR);
    tint.setAlpha(40);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid %1; }"
                                         "QListWidget::item:selected { background: %2; }")
                              .arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name(), tint.name(QColor::HexArgb)));
    m_list->setItemDelegate(new OutletRowDelegate(m_list));
    // Activation covers the Enter key and the next connection a single click. Where the style
    // activates on one click both fire, which openOutlet() allows for.
    connect(
        m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { openOutlet(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { openOutlet(m_list->row(item)); });
    l->addWidget(m_list, 1);
    // Focus given to the page lands on the list, so the arrow keys work at once.
    setFocusProxy(m_list);
    fetchOutletList();
}

void OutletList::fetchOutletList()
{
    [](QPointer<OutletList> self) -> QCoro::Task<> {
        co_await Platform::clock().delay(10);
        if (!self)
            co_return;
        const QList<RestaurantPojo> outlets = co_await authenticationAPI::getRestList();
        // An empty result leaves the list as it is.
        if (!self || outlets.isEmpty())
            co_return;
        // Stored together with the rows because openOutlet() looks up by row; sorting or filtering
        // only the list would open the wrong outlet.
        self->m_outlets = outlets;
        self->m_list->clear();
        for (const RestaurantPojo &o : outlets) {
            const QStringList lines {o.name, o.username, o.address};
            // The delegate never paints this joined text, but the list's type-ahead search matches
            // against it.
            auto *item = new QListWidgetItem(lines.join(u'\n'));
            item->setData(kLinesRole, lines);
            self->m_list->addItem(item);
        }
        self->m_list->setCurrentRow(0);
        self->m_list->setFocus();
    }(this);
}

void OutletList::openOutlet(int row)
{
    // A tap and an activation of the same row open one dialog, not two.
    if (row < 0 || row >= m_outlets.size() || !VelkoDialog::openDialogs().isEmpty())
        return;
    velkoAlert::openAlertDialog(this, new OutletLogin(m_outlets.at(row), {}, &m_scope, this));
}

void OutletList::back()
{
    // Runs before the navigation, and also when there is no navigator.
    SignInFlow::leaveOutletList();
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamedAndRemoveAll(QStringLiteral("Login"));
}

void OutletList::keyPressEvent(QKeyEvent *e)
{
    // Keys go to the focused list first and arrive here only when it leaves them unhandled.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        back();
        return;
    }
    QWidget::keyPressEvent(e);
}
