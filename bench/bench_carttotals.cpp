/*
 * Times PlaceOrderState::cal() on a cart placed in static lists, next to a plain loop over an
 * already parsed copy of that cart. Both copies come from benchCartLine(), which derives a line
 * from its index alone, so they hold the same numbers. In each iteration BareRatio::againstBare()
 * runs the plain loop first; it leaves its grand total in bareGrand, and the recount that follows
 * passes only if it reaches the same total.
 */
#include "BareRatio.h"
#include "CartLineFixtures.h"
#include "app/AppObjects.h"
#include "core/AppConst.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

// The order screen's recount of a 200-line cart (two taxes a line, an item offer on every fifth,
// four offer lines), against one bare pass that sums the same numbers already parsed.
namespace {

constexpr int cartLines = 200;
constexpr int freeLines = 4;

// A line's numbers as the bare pass gets them.
struct ParsedLine {
    int qty;
    double price, priceWt, unitTax, percent;
};

DishOrderPojo benchCartLine(int i)
{
    const double priceWt = 40 + i % 37;
    const double unitTax = priceWt * 0.18;
    DishOrderPojo l = CartLineFixtures::line(QString::number(i + 1), 1 + i % 3, JsonText::number(priceWt + unitTax),
        JsonText::number(priceWt), JsonText::number(unitTax),
        {CartLineFixtures::tax(u"1"_qs, u"CGST"_qs, u"9"_qs), CartLineFixtures::tax(u"2"_qs, u"SGST"_qs, u"9"_qs)});
    if (i % 5 == 0)
        l.offer = CartLineFixtures::offer(
            QString::number(100 + i % 3), u"Deal"_qs, u"item_wise"_qs, u"percentage"_qs, u"10"_qs);
    return l;
}

std::vector<ParsedLine> parsedCart()
{
    std::vector<ParsedLine> out;
    for (int i = 0; i < cartLines + freeLines; ++i) {
        const DishOrderPojo l = benchCartLine(i);
        out.push_back({l.qty->toInt(), l.price->toDouble(), l.price_without_tax->toDouble(), l.tax_amt->toDouble(),
            l.offer ? 10.0 : 0.0});
    }
    return out;
}

void BM_CartRecount(benchmark::State &state)
{
    AppObjects scope;
    PlaceOrderState screen(scope, PlaceOrderState::Host());
    // The lists are static and the library may enter this function more than once while it settles
    // the iteration count, so each entry starts them afresh.
    PlaceOrderState::newCartLists();
    for (int i = 0; i < cartLines; ++i) {
        AppConst::dishorederlist.append(benchCartLine(i));
        AppConst::selidlist.append(i + 1);
    }
    for (int i = cartLines; i < cartLines + freeLines; ++i)
        OfferHelper::offerItemList.append(benchCartLine(i));

    const std::vector<ParsedLine> parsed = parsedCart();
    double bareGrand = 0;
    const auto bare = [&] {
        double grand = 0, sub = 0, cgst = 0, sgst = 0;
        for (const ParsedLine &l : parsed) {
            double tax = l.unitTax * l.qty;
            tax -= l.percent * tax / 100;
            grand += l.qty * l.price;
            sub += l.qty * l.priceWt;
            cgst += tax * 9 / 18;
            sgst += tax * 9 / 18;
        }
        // Keeps the compiler from dropping sums that nothing reads; grand is read through
        // bareGrand.
        benchmark::DoNotOptimize(sub);
        benchmark::DoNotOptimize(cgst);
        benchmark::DoNotOptimize(sgst);
        bareGrand = grand;
    };
    const auto recount = [&] {
        screen.cal();
        return screen.totalItems == cartLines + freeLines && screen.taxList.size() == 2
            && std::fabs(screen.grandTotal - bareGrand) < 1e-6;
    };
    BareRatio::againstBare(state, bare, recount);
    state.counters["rows"] = cartLines + freeLines;
    PlaceOrderState::newCartLists();
}
BENCHMARK(BM_CartRecount)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return true; });
}
