// The kitchen board of 500 orders of 8 lines filtered by a token and laid out for one screen of
// cards, per keystroke, against building the same cards' texts alone; a board of 50 orders whose
// search is typed and cleared, so that each keystroke hides or shows most of its cards; and a tab
// chip's tap over orders of 47 lines, whose cards are all made anew over a few turns, laid out and
// painted; and the same tap on the server terminal's display, its lists read from the kitchen
// tables.
#include "BareRatio.h"
#include "BenchRun.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KDSCard.h"
#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KDSPlaceOrderState.h"
#include "kitchen/KitchenBoardPage.h"
#include "ui/host/ThemeApplier.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>

namespace {

const int kOrders = BenchRun::size(500, 60);
constexpr int kLines = 8;
constexpr int kFewOrders = 50;

Json boardOrders(int orders, int lines = kLines, int firstId = 0)
{
    Json list = Json::array();
    for (int i = firstId; i < firstId + orders; ++i) {
        Json items = Json::array();
        for (int l = 0; l < lines; ++l)
            items.push_back({{"id", i * lines + l}, {"qty", "2"}, {"dnm", "Paneer butter masala"},
                {"prenm", l % 2 ? "Large" : ""}, {"dishcmt", l % 3 ? "" : "less spicy"},
                {"status", l % 3 == 0 ? "0" : "1"}, {"detail_id", JsonText::toStd(QString::number(l))}});
        list.push_back({{"id", i}, {"token_number", JsonText::toStd(QString::number(i))}, {"table_id", "4"},
            {"table_nm", "T4"}, {"order_type", "dine_in"}, {"user_name", "Asha"}, {"cust_name", "Ravi"},
            {"order_time", "2026-12-15 09:30:00"}, {"items", std::move(items)}});
    }
    return list;
}

// A keystroke between the tokens; the bare floor makes the texts of the cards it shows.
void keystrokes(benchmark::State &state, int orders, const QStringList &tokens)
{
    const Json list = boardOrders(orders);
    KDSLocalOrder board;
    board.resize(1366, 700);
    board.setPortrait(false);
    board.setData(list, QString(), QStringLiteral("mkstatusview"), {}, {});
    board.show();
    while (board.making())
        QCoreApplication::processEvents();
    int keystroke = 0;
    // The cards the board laid out for each token the last time (as many as fill its screens).
    QHash<QString, qsizetype> laidOut;
    BareRatio::againstBare(
        state,
        [&] {
            // The texts of the cards the board made for the token of this keystroke.
            const QString token = tokens.at(keystroke % tokens.size());
            const qsizetype cards = laidOut.value(token, qsizetype(list.size()));
            const QDateTime now = QDateTime::currentDateTime();
            qsizetype made = 0;
            for (const Json &order : list) {
                if (made == cards)
                    break;
                if (KDSCard::shown(order, token)) {
                    benchmark::DoNotOptimize(KDSCard::card(order, QStringLiteral("mkstatusview"), now));
                    ++made;
                }
            }
        },
        [&] {
            const QString token = tokens.at(keystroke++ % tokens.size());
            board.setSearch(token);
            // Up to the last card of its screens, should any wait for a later turn.
            while (board.making())
                QCoreApplication::processEvents();
            laidOut.insert(token, board.cards().size());
            return !board.cards().isEmpty();
        });
}

void BM_KdsBoardKeystroke(benchmark::State &state)
{
    keystrokes(state, kOrders, {QStringLiteral("1"), QStringLiteral("2")});
}
BENCHMARK(BM_KdsBoardKeystroke)->Unit(benchmark::kMillisecond);

// 50 cards, then the 14 whose token holds a "1", then 50 again: the cards still shown stay.
void BM_KdsBoardKeystrokeFiftyCards(benchmark::State &state)
{
    keystrokes(state, kFewOrders, {QStringLiteral("1"), QString()});
}
BENCHMARK(BM_KdsBoardKeystrokeFiftyCards)->Unit(benchmark::kMillisecond);

// A tab chip's tap on a kitchen of long orders (47 lines each, as 59 running orders of 2,772
// lines): the board takes the other tab's list, none of whose orders it shows yet. Timed: from the
// tap up to the posted layout and paint of the last card its screens hold, made over several turns;
// beside it the tap's own turn and the longest turn of the loop (the cards' turns and the old
// cards' deletion).
void BM_KdsBoardTabOfLongOrders(benchmark::State &state)
{
    constexpr int kLongLines = 47;
    const Json tabs[] = {boardOrders(30, kLongLines), boardOrders(29, kLongLines, 30)};
    KDSLocalOrder board;
    board.resize(1366, 700);
    board.setPortrait(false);
    board.show();
    int tap = 0;
    qsizetype laidOut = 0;
    double bareSeconds = 0, measured = 0, firstTurns = 0, longestTurn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The turn after the tap's: the old cards' deletion.
        longestTurn = std::max(longestTurn,
            BareRatio::secondsOf([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }));
        bareSeconds += BareRatio::secondsOf([&] {
            const Json &list = tabs[tap % 2];
            const QDateTime now = QDateTime::currentDateTime();
            for (qsizetype i = 0; i < std::max<qsizetype>(laidOut, 1) && i < qsizetype(list.size()); ++i)
                benchmark::DoNotOptimize(KDSCard::card(list[size_t(i)], QStringLiteral("mkstatusview"), now));
        });
        // Both tabs' orders change meanwhile: none of the cards can be taken again.
        Json list = tabs[tap++ % 2];
        for (Json &order : list)
            order["user_name"] = JsonText::toStd(QStringLiteral("Asha %1").arg(tap));
        state.ResumeTiming();
        measured += BareRatio::secondsOf([&] {
            // The tap's own turn: the new list, and what the loop does next before the board shows.
            const double first = BareRatio::secondsOf([&] {
                board.setData(list, QString(), QStringLiteral("mkstatusview"), {}, {});
                QCoreApplication::sendPostedEvents();
            });
            firstTurns += first;
            longestTurn = std::max(longestTurn, first);
            // The turns that make the rest of its screens' cards.
            while (board.making())
                longestTurn = std::max(longestTurn, BareRatio::secondsOf([] { QCoreApplication::processEvents(); }));
        });
        laidOut = board.cards().size();
        if (laidOut == 0) {
            state.SkipWithError("the board laid out no card");
            break;
        }
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cards"] = double(laidOut);
    state.counters["bare_us"] = 1e6 * bareSeconds / iterations;
    if (bareSeconds > 0)
        state.counters["ratio_to_bare"] = measured / bareSeconds;
    state.counters["tap_turn_ms"] = 1e3 * firstTurns / iterations;
    state.counters["longest_turn_ms"] = 1e3 * longestTurn;
}
BENCHMARK(BM_KdsBoardTabOfLongOrders)->Unit(benchmark::kMillisecond);

constexpr int kStoredLines = 47;
constexpr int kNewOrders = 30, kPreparingOrders = 29, kServedOrders = 5;

// The kitchen tables of this outlet: orders of 47 new lines, then of 47 preparing ones, then a
// few served whole; the row ids follow that order.
bool storeLongOrders()
{
    if (!KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"))
        || !KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15")))
        return false;
    DbTransaction tx;
    for (int i = 1; i <= kNewOrders + kPreparingOrders + kServedOrders; ++i) {
        KitchenOrderPojo k;
        k.orderId = QString::number(9000 + i);
        k.orderNo = QStringLiteral("A-%1").arg(i);
        k.token = QString::number(i);
        k.orderTime = QStringLiteral("2026-12-15 09:30:00");
        k.userName = QStringLiteral("Asha");
        k.tableId = QStringLiteral("4");
        k.tableName = QStringLiteral("T4");
        k.orderType = QStringLiteral("dine_in");
        const qint64 row = DBMultiKitchenOrder::addOrder(k);
        if (row < 0)
            return false;
        const QString status = i <= kNewOrders   ? QStringLiteral("0")
            : i <= kNewOrders + kPreparingOrders ? QStringLiteral("1")
                                                 : QStringLiteral("2");
        QStringList lines;
        for (int l = 0; l < kStoredLines; ++l) {
            OrderDetailPojo line;
            line.orderdetailid = QString::number(i * 100 + l);
            line.dishid = QString::number(1 + l);
            line.dishname = QStringLiteral("Paneer butter masala");
            line.quantity = QStringLiteral("2");
            line.cusineid = QStringLiteral("5");
            const qint64 id = DBMultiKitchenOrderDetail::addOrderDetail(line, QString::number(row));
            if (id < 0 || !DBMultiKitchenOrderDetail::updateItemStatus(QString::number(id), status))
                return false;
            lines << QString::number(id);
        }
        if (status == u"2" && !DBMultiKitchenOrder::serverItemList(lines.join(u','), QString::number(row)))
            return false;
    }
    return tx.commit();
}

// A tab chip's tap on the server terminal's display over those tables: the pending and the
// in-process tab in turn. Timed: from the tap up to the last card its screens hold made, the tab's
// list read from the tables first; beside it the tap's own turn and the longest turn of the loop
// (up to then, and the other two lists' reads after it).
void BM_KdsBoardTabReadFromTheTables(benchmark::State &state)
{
    if (!storeLongOrders()) {
        state.SkipWithError("the kitchen orders were not stored");
        return;
    }
    KDSPlaceOrderState kds(nullptr);
    KitchenBoardPage page(kds);
    QObject::connect(&kds, &KDSPlaceOrderState::changed, &page, [&page] { page.rebuild(false); });
    page.resize(1366, 768);
    page.show();
    const auto loopTurn = [] { QCoreApplication::processEvents(); };
    // The history is read last of the three, on either tab.
    const auto listsRead = [&kds] { return !kds.historyList.empty(); };
    kds.open();
    while (!listsRead() || page.board()->making())
        loopTurn();
    int tap = 0;
    double firstTurns = 0, longestTurn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The turn after the tap's: the old cards' deletion.
        longestTurn = std::max(longestTurn,
            BareRatio::secondsOf([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }));
        const bool inProcess = tap++ % 2 == 0;
        const QString tab = inProcess ? KDSPlaceOrderState::IN_PROCESS : KDSPlaceOrderState::PENDING;
        const Json *tabList = inProcess ? &kds.inProcessList : &kds.pendingList;
        kds.historyList = Json::array();
        state.ResumeTiming();
        const double tapTurn = BareRatio::secondsOf([&] {
            kds.setTab(tab);
            QCoreApplication::sendPostedEvents();
        });
        firstTurns += tapTurn;
        longestTurn = std::max(longestTurn, tapTurn);
        const auto shown = [&] {
            return &kds.boardList() == tabList && !page.board()->making() && !page.board()->cards().isEmpty();
        };
        while (!shown())
            longestTurn = std::max(longestTurn, BareRatio::secondsOf(loopTurn));
        state.PauseTiming();
        while (!listsRead())
            longestTurn = std::max(longestTurn, BareRatio::secondsOf(loopTurn));
        state.ResumeTiming();
    }
    kds.close();
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cards"] = double(page.board()->cards().size());
    state.counters["tap_turn_ms"] = 1e3 * firstTurns / iterations;
    state.counters["longest_turn_ms"] = 1e3 * longestTurn;
}
BENCHMARK(BM_KdsBoardTabReadFromTheTables)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabaseWith<QApplication>(argc, argv, [] {
        // The app's palette, font and sheet: every widget is styled by a sheet, as in the app.
        ThemeApplier::apply(false);
        return true;
    });
}
