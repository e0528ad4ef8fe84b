#include "kitchen/KDSPlaceOrder.h"

#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "kitchen/CategoryDialog.h"
#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KDSPlaceOrderState.h"
#include "lan/WaiterService.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *kdsBarButton(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setFlat(true);
    b->setMinimumHeight(48);
    b->setMinimumWidth(48);
    b->setFont(ColorHelper::font(16, true));
    b->setStyleSheet(QStringLiteral("QPushButton{color:white;background:transparent;border:none;padding:0 12px;}"));
    return b;
}

} // namespace

KDSPlaceOrder::KDSPlaceOrder(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new KDSPlaceOrderState(&scope.waiterService(), this))
    , m_clearAll(kdsBarButton(tr_("txt_clear_all")))
    , m_menuButton(kdsBarButton(QStringLiteral("⋮")))
    , m_categoryText(new VelkoTextController(QString(), this))
    , m_searchText(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("MultiKDS"));
    kdsGlobalKey = m_state;
    m_clearAll->setObjectName(QStringLiteral("kdsClearAll"));
    m_menuButton->setObjectName(QStringLiteral("kdsMenuButton"));
    m_menuButton->setStyleSheet(m_menuButton->styleSheet() + QStringLiteral("QPushButton{font-size:22px;}"));
    connect(m_clearAll, &QPushButton::clicked, this, [this] { m_state->serverAll(); });
    connect(m_menuButton, &QPushButton::clicked, this, [this] {
        QMenu *menu = morePopMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(tr_("kds"), this, [this] { back(); }, {m_clearAll, m_menuButton}));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    body->setSpacing(8);
    auto *fields = new QHBoxLayout;
    fields->setSpacing(12);
    m_category = new velkoDropDown(QString(), m_categoryText, [this] { chooseCategory(); }, {});
    m_category->setObjectName(QStringLiteral("kdsCategoryField"));
    VelkoSearch::Options search;
    search.fillClr = true;
    m_search = new VelkoSearch(m_searchText, search);
    m_search->setObjectName(QStringLiteral("kdsSearchField"));
    fields->addWidget(m_category, 1);
    fields->addWidget(m_search, 1);
    body->addLayout(fields);
    m_names = new QLabel;
    m_names->setObjectName(QStringLiteral("kdsCategoryNames"));
    m_names->setFont(ColorHelper::font(16));
    m_names->setWordWrap(true);
    body->addWidget(m_names);
    m_chipRow = new QHBoxLayout;
    m_chipRow->setSpacing(8);
    body->addLayout(m_chipRow);
    m_board = new KDSLocalOrder;
    body->addWidget(m_board, 1);
    l->addLayout(body, 1);

    m_watch = new ScreenWatch(this, [this](QSize screen) {
        const bool portrait = ScreenWatch::isPortrait(screen);
        if (portrait == m_portrait && !m_chips.isEmpty())
            return;
        m_portrait = portrait;
        rebuild();
    });
    m_portrait = ScreenWatch::isPortrait(m_watch->screen());
    connect(m_state, &KDSPlaceOrderState::changed, this, &KDSPlaceOrder::rebuild);
    // A keystroke filters the cards already read; nothing is read again.
    connect(m_searchText, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state->setSearch(text); });
    m_state->open();
}

KDSPlaceOrder::~KDSPlaceOrder()
{
    m_state->close();
}

void KDSPlaceOrder::back()
{
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void KDSPlaceOrder::rebuild()
{
    m_state->watchServer();
    m_clearAll->setVisible(!m_portrait);
    m_categoryText->setText(m_state->categoryFieldText());
    m_names->setText(m_state->chosenNames);
    m_names->setVisible(!m_state->chosenNames.isEmpty());
    statusTabs();
    m_board->setPortrait(m_portrait);
    KDSLocalOrder::LineClick line;
    KDSLocalOrder::OrderClick order;
    if (m_state->boardActs()) {
        line = [this](const Json &l, const Json &o) { m_state->lineAction(l, o); };
        order = [this](const Json &o) { m_state->orderAction(o); };
    }
    const bool known = m_state->viewMode == KitchenView::StatusView || m_state->viewMode == KitchenView::ServeView;
    m_board->setVisible(known);
    m_board->setData(m_state->boardList(), m_state->searchTxt, m_state->viewMode, line, order);
}

void KDSPlaceOrder::statusTabs()
{
    for (QWidget *chip : std::as_const(m_chips)) {
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    const QList<KDSPlaceOrderState::Tab> tabs = m_state->tabs();
    for (const KDSPlaceOrderState::Tab &t : tabs) {
        const QString tab = t.tab;
        QWidget *chip = velkoCustom::velkoChip1(
            this, m_state->tab == tab, tr_(t.label.toLatin1().constData()).toUpper(),
            [this, tab] { m_state->setTab(tab); }, true);
        chip->setObjectName(QStringLiteral("kdsTab_") + tab);
        chip->setMinimumHeight(48);
        m_chipRow->addWidget(chip, 1);
        m_chips << chip;
    }
}

QMenu *KDSPlaceOrder::morePopMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("kdsMenu"));
    const VelkoTheme &t = ColorHelper::theme();
    menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;}QMenu::item{min-height:48px;padding:0 24px 0 "
                                       "12px;}QMenu::item:selected{background:%3;}")
                            .arg(t.dialogBg.name(), t.text.name(), t.splash.name(QColor::HexArgb)));
    for (const KDSPlaceOrderState::MenuItem &item : m_state->menu(m_portrait)) {
        QAction *a = menu->addAction(item.label);
        a->setData(item.value);
        const QString value = item.value;
        connect(a, &QAction::triggered, this, [this, value] { m_state->menuChosen(value); });
    }
    return menu;
}

QCoro::Task<void> KDSPlaceOrder::chooseCategory()
{
    QPointer<KDSPlaceOrder> self(this);
    const std::optional<QString> chosen = co_await kitchen::CategoryDialog::open(this, m_state->chosenIds);
    if (!self || !chosen)
        co_return;
    m_state->saveCategory(*chosen);
}
