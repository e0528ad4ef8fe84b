/*
 * Lists the categories as expandable tiles whose items are read on opening. itemListSetup() gives
 * the base screen its functions, which reach the item state and the screen through the shared
 * Parts. A tile asks ItemListState for its items and is told of their arrival by itemsLoaded.
 */
#include "itemmaster/ItemList.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "itemmaster/ItemForm.h"
#include "itemmaster/ItemRowsModel.h"
#include "itemmaster/ItemUI.h"
#include "ui/controls/VelkoButton.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QCoro::Task<void> openItemSearch(QPointer<MasterListScreen> list, Navigator *nav)
{
    if (!nav)
        co_return;
    const QVariant result = co_await nav->pushNamed(QStringLiteral("SearchDish"));
    // The list may be destroyed while the search is open, so its pointer is checked after the
    // wait. Only a true result loads the categories again.
    if (list && result.typeId() == QMetaType::Bool && result.toBool())
        list->state().load();
}

MasterListScreen::Setup itemListSetup(AppScope &scope, const std::shared_ptr<ItemList::Parts> &parts)
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("items");
    setup.addKey = QStringLiteral("add_new_item");
    setup.options.firstLoadDelayMs = 10;
    // The functions below hold the parts by raw pointer; the screen's m_parts keeps them alive.
    ItemList::Parts *shared = parts.get();
    setup.read = [shared] { return shared->items->readCategories(); };
    setup.rowTakesTaps = true;
    PlaceOrderProvider *provider = &scope.placeOrderProvider();
    setup.row = [shared, provider](const Json &row) -> QWidget * {
        auto reload = [shared] {
            // Looked up when called, since the screen pointer is still null while this setup is
            // being made.
            if (shared->screen)
                shared->screen->state().load();
        };
        return new CategoryTile(
            row, *shared->items, [provider] { return provider->currency(); }, reload);
    };
    Navigator *nav = scope.navigator();
    setup.actions = [shared, nav]() -> QWidget * {
        auto *button = new VelkoButton(tr_("txt_search"), [shared, nav] { openItemSearch(shared->screen, nav); });
        button->setObjectName(QStringLiteral("itemSearch"));
        shared->search = button;
        return button;
    };
    setup.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        return ItemForm::make(record, context);
    };
    return setup;
}

} // namespace

ItemList::ItemList(AppScope &scope, QWidget *parent)
    : ItemList(scope, std::make_shared<Parts>(), parent)
{ }

ItemList::ItemList(AppScope &scope, std::shared_ptr<Parts> parts, QWidget *parent)
    : MasterListScreen(scope, itemListSetup(scope, parts), parent)
    , m_parts(std::move(parts))
{
    // Set last, once the base class has been built from the setup and `parts` has been moved into
    // m_parts.
    m_parts->screen = this;
}

CategoryTile::CategoryTile(const Json &category, ItemListState &items, std::function<QString()> currency,
    std::function<void()> changed, QWidget *parent)
    : ExpandableSection(JsonText::get(category, "cuisine_name", QString()), false,
        Look {.titleSize = 17, .tintWhileOpen = true, .dividers = false}, parent)
    , m_id(JsonText::get(category, "cuisine_id", QString()))
    , m_items(items)
{
    setObjectName(QStringLiteral("categoryTile"));
    auto *loading = new QLabel(tr_("loading_data") + QStringLiteral("..."));
    loading->setObjectName(QStringLiteral("loadingLine"));
    loading->setFont(ColorHelper::font(15));
    loading->setContentsMargins(24, 8, 16, 12);
    loading->setWordWrap(true);
    m_loading = loading;
    bodyLayout()->addWidget(m_loading);
    m_rows = new ItemUI(std::move(currency), std::move(changed));
    bodyLayout()->addWidget(m_rows);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    layout()->addWidget(line);

    connect(&m_items, &ItemListState::itemsLoaded, this, [this](const QString &id) {
        // Every tile hears of every category's items, so each reacts only to its own id.
        if (id == m_id)
            showItems();
    });
    connect(this, &ExpandableSection::openChanged, this, &CategoryTile::opened);
    showItems();
}

void CategoryTile::opened(bool open)
{
    showItems();
    // Reads only while nothing is stored. A stored empty list counts as read and is not asked for
    // again, whereas a failed read stores nothing, so the next opening tries again.
    if (open && !m_items.items(m_id))
        m_items.getDishByCuisine(m_id);
}

void CategoryTile::showItems()
{
    const std::optional<Json> items = m_items.items(m_id);
    m_loading->setVisible(!items);
    // Equal items are not set again, so merely opening or closing a tile leaves its rows as they
    // are.
    if (items && m_rows->rows()->items() != *items)
        m_rows->setItems(*items);
    // Unread items show the loading line, an empty list shows neither line nor rows, and a filled
    // list shows the rows.
    m_rows->setVisible(items && !items->empty());
}
