// The online screens' category search: 300 categories of 20 items, one keystroke filtered
// through the proxy over the category tree, against a plain case-blind substring scan of the
// same category and item names.
#include "BareRatio.h"
#include "core/Json.h"
#include "online/OnlineCategoryModel.h"
#include "online/OnlineSearchFilter.h"

#include <QStringList>
#include <vector>

namespace {

constexpr int kCategories = 300;
constexpr int kItems = 20;

Json onlineCategories()
{
    Json out = Json::array();
    for (int c = 0; c < kCategories; ++c) {
        Json items = Json::array();
        for (int i = 0; i < kItems; ++i)
            items.push_back(
                {{"item_id", c * 100 + i}, {"item_name", "Dish " + std::to_string(c * kItems + i) + " Masala"},
                    {"urban_piper_status", i % 3 ? "enable" : "disable"}, {"online_price", "120.00"}});
        out.push_back({{"category_name", "Category " + std::to_string(c)}, {"category_item", items}});
    }
    return out;
}

void BM_CategoryKeystroke(benchmark::State &state)
{
    OnlineCategoryModel model;
    model.setCategories(onlineCategories());
    OnlineSearchFilter filter(OnlineCategoryModel::SearchRole);
    filter.setSourceModel(&model);
    struct Names {
        QString category;
        QStringList items;
    };
    std::vector<Names> names;
    for (int c = 0; c < kCategories; ++c) {
        Names n {QStringLiteral("Category %1").arg(c), {}};
        for (int i = 0; i < kItems; ++i)
            n.items << QStringLiteral("Dish %1 Masala").arg(c * kItems + i);
        names.push_back(std::move(n));
    }
    // Each keystroke changes the text, so each one filters every category again.
    const QString texts[] = {QStringLiteral("dish 12"), QStringLiteral("DISH 123")};
    int turn = 0;
    int bareShown = 0;
    BareRatio::againstBare(
        state,
        [&] {
            const QString &text = texts[turn % 2];
            int shown = 0;
            for (const Names &n : names) {
                bool hit = n.category.contains(text, Qt::CaseInsensitive);
                for (qsizetype i = 0; !hit && i < n.items.size(); ++i)
                    hit = n.items.at(i).contains(text, Qt::CaseInsensitive);
                shown += hit ? 1 : 0;
            }
            benchmark::DoNotOptimize(shown);
            bareShown = shown;
        },
        [&] {
            // The categories the scan found, no more.
            filter.setSearch(texts[turn++ % 2]);
            return filter.rowCount() > 0 && filter.rowCount() == bareShown;
        });
}

BENCHMARK(BM_CategoryKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return true; });
}
