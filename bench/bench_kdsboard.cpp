// The kitchen board of 500 orders of 8 lines filtered by a token and laid out for one screen of
// cards, per keystroke, against building the same cards' texts alone.
#include "BareRatio.h"
#include "kitchen/KDSCard.h"
#include "kitchen/KDSLocalOrder.h"

#include <QApplication>
#include <QDateTime>

namespace {

constexpr int kOrders = 500;
constexpr int kLines = 8;

Json boardOrders()
{
    Json list = Json::array();
    for (int i = 0; i < kOrders; ++i) {
        Json items = Json::array();
        for (int l = 0; l < kLines; ++l)
            items.push_back({{"id", i * kLines + l}, {"qty", "2"}, {"dnm", "Paneer butter masala"},
                {"prenm", l % 2 ? "Large" : ""}, {"dishcmt", l % 3 ? "" : "less spicy"},
                {"status", l % 3 == 0 ? "0" : "1"}, {"detail_id", JsonText::toStd(QString::number(l))}});
        list.push_back({{"id", i}, {"token_number", JsonText::toStd(QString::number(i))}, {"table_id", "4"},
            {"table_nm", "T4"}, {"order_type", "dine_in"}, {"user_name", "Asha"}, {"cust_name", "Ravi"},
            {"order_time", "2026-12-15 09:30:00"}, {"items", std::move(items)}});
    }
    return list;
}

void BM_KdsBoardKeystroke(benchmark::State &state)
{
    const Json list = boardOrders();
    KDSLocalOrder board;
    board.resize(1366, 700);
    board.setPortrait(false);
    board.setData(list, QString(), QStringLiteral("mkstatusview"), {}, {});
    board.show();
    const QStringList tokens {QStringLiteral("1"), QStringLiteral("2")};
    int keystroke = 0;
    BareRatio::againstBare(
        state,
        [&] {
            // The texts of the cards the board made for the token of this keystroke.
            const QString token = tokens.at(keystroke % 2);
            const QDateTime now = QDateTime::currentDateTime();
            qsizetype made = 0;
            for (const Json &order : list) {
                if (made == board.cards().size())
                    break;
                if (KDSCard::shown(order, token)) {
                    benchmark::DoNotOptimize(KDSCard::card(order, QStringLiteral("mkstatusview"), now));
                    ++made;
                }
            }
        },
        [&] {
            board.setSearch(tokens.at(keystroke++ % 2));
            return !board.cards().isEmpty();
        });
}
BENCHMARK(BM_KdsBoardKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabaseWith<QApplication>(argc, argv, [] { return true; });
}
