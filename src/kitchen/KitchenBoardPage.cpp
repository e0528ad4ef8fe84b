#include "kitchen/KitchenBoardPage.h"

#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "kitchen/CategoryDialog.h"
#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KitchenBoardState.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

KitchenBoardPage::KitchenBoardPage(KitchenBoardState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_categoryText(new VelkoTextController(QString(), this))
    , m_searchText(new VelkoTextController(QString(), this))
{
    auto *body = new QVBoxLayout(this);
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
    m_names->setTextFormat(Qt::PlainText);
    m_names->setFont(ColorHelper::font(16));
    m_names->setWordWrap(true);
    body->addWidget(m_names);
    m_chipRow = new QHBoxLayout;
    m_chipRow->setSpacing(8);
    body->addLayout(m_chipRow);
    m_board = new KDSLocalOrder;
    body->addWidget(m_board, 1);
    // A keystroke filters the cards already held; nothing is asked for again.
    connect(m_searchText, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state.setSearch(text); });
}

void KitchenBoardPage::rebuild(bool portrait)
{
    m_categoryText->setText(m_state.categoryFieldText());
    m_names->setText(m_state.chosenNames);
    m_names->setVisible(!m_state.chosenNames.isEmpty());
    statusTabs();
    m_board->setPortrait(portrait);
    KDSLocalOrder::LineClick line;
    KDSLocalOrder::OrderClick order;
    if (m_state.boardActs()) {
        line = [this](const Json &l, const Json &o) { m_state.lineAction(l, o); };
        order = [this](const Json &o) { m_state.orderAction(o); };
    }
    const bool known = m_state.viewMode == KitchenView::StatusView || m_state.viewMode == KitchenView::ServeView;
    m_board->setVisible(known);
    m_board->setData(m_state.boardList(), m_state.searchTxt, m_state.boardView(), line, order);
}

void KitchenBoardPage::statusTabs()
{
    // A chip made again between the press and the release of a tap would lose the tap: the chips
    // stay while the tabs and the chosen one do.
    QStringList drawn {m_state.tab};
    const QList<KitchenBoardState::Tab> tabs = m_state.tabs();
    for (const KitchenBoardState::Tab &t : tabs)
        drawn << t.tab << tr_(t.label.toLatin1().constData());
    if (drawn == m_drawnTabs)
        return;
    m_drawnTabs = drawn;
    for (QWidget *chip : std::as_const(m_chips)) {
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    for (const KitchenBoardState::Tab &t : tabs) {
        const QString tab = t.tab;
        QWidget *chip = velkoCustom::velkoChip1(
            this, m_state.tab == tab, tr_(t.label.toLatin1().constData()).toUpper(),
            [this, tab] { m_state.setTab(tab); }, true);
        chip->setObjectName(QStringLiteral("kdsTab_") + tab);
        chip->setMinimumHeight(48);
        m_chipRow->addWidget(chip, 1);
        m_chips << chip;
    }
}

QCoro::Task<void> KitchenBoardPage::chooseCategory()
{
    QPointer<KitchenBoardPage> self(this);
    const std::optional<QString> chosen = co_await kitchen::CategoryDialog::open(this, m_state.chosenIds);
    if (!self || !chosen)
        co_return;
    m_state.saveCategory(*chosen);
}
