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
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The tile's title line, tapped anywhere to open or close it.
class CategoryTileHeader : public QWidget
{
public:
    explicit CategoryTileHeader(std::function<void()> tap)
        : m_tap(std::move(tap))
    {
        setObjectName(QStringLiteral("categoryHeader"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(56);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_tap)
            m_tap();
    }

private:
    std::function<void()> m_tap;
};

QCoro::Task<void> openItemSearch(QPointer<MasterListScreen> list, Navigator *nav)
{
    if (!nav)
        co_return;
    const QVariant result = co_await nav->pushNamed(QStringLiteral("SearchDish"));
    if (list && result.typeId() == QMetaType::Bool && result.toBool())
        list->state().load();
}

MasterListScreen::Setup itemListSetup(AppScope &scope, const std::shared_ptr<ItemList::Parts> &parts)
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("items");
    setup.addKey = QStringLiteral("add_new_item");
    setup.options.firstLoadDelayMs = 10;
    ItemList::Parts *shared = parts.get();
    setup.read = [shared] { return shared->items->readCategories(); };
    setup.rowTakesTaps = true;
    PlaceOrderProvider *provider = &scope.placeOrderProvider();
    setup.row = [shared, provider](const Json &row) -> QWidget * {
        auto reload = [shared] {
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
    m_parts->screen = this;
}

CategoryTile::CategoryTile(const Json &category, ItemListState &items, std::function<QString()> currency,
    std::function<void()> changed, QWidget *parent)
    : QWidget(parent)
    , m_id(JsonText::get(category, "cuisine_id", QString()))
    , m_items(items)
{
    setObjectName(QStringLiteral("categoryTile"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_header = new CategoryTileHeader([this] { setOpen(!m_open); });
    auto *h = new QHBoxLayout(m_header);
    h->setContentsMargins(16, 0, 16, 0);
    m_title = new QLabel(JsonText::get(category, "cuisine_name", QString()));
    m_title->setFont(ColorHelper::font(17));
    m_title->setWordWrap(true);
    h->addWidget(m_title, 1);
    m_arrow = new QLabel;
    h->addWidget(m_arrow);
    l->addWidget(m_header);

    auto *loading = new QLabel(tr_("loading_data") + QStringLiteral("..."));
    loading->setObjectName(QStringLiteral("loadingLine"));
    loading->setFont(ColorHelper::font(15));
    loading->setContentsMargins(24, 8, 16, 12);
    loading->setWordWrap(true);
    m_loading = loading;
    l->addWidget(m_loading);
    m_rows = new ItemUI(std::move(currency), std::move(changed));
    l->addWidget(m_rows);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    l->addWidget(line);

    connect(&m_items, &ItemListState::itemsLoaded, this, [this](const QString &id) {
        if (id == m_id)
            showItems();
    });
    setOpen(false);
}

void CategoryTile::setOpen(bool open)
{
    m_open = open;
    const QColor colour = open ? ColorHelper::color(ColorHelper::BASECLR) : ColorHelper::theme().text;
    QPalette p = m_title->palette();
    p.setColor(QPalette::WindowText, colour);
    m_title->setPalette(p);
    m_arrow->setPixmap(VelkoIcons::icon(VelkoIcons::ArrowDown, colour, 24)
                           .pixmap(24, 24)
                           .transformed(QTransform().rotate(open ? 180 : 0)));
    showItems();
    if (open && !m_items.items(m_id))
        m_items.getDishByCuisine(m_id);
}

void CategoryTile::showItems()
{
    const std::optional<Json> items = m_items.items(m_id);
    m_loading->setVisible(m_open && !items);
    if (items && m_rows->rows()->items() != *items)
        m_rows->setItems(*items);
    m_rows->setVisible(m_open && items && !items->empty());
}
