// The card-holder download into the local customer cache, 20,000 customers in 40 pages, against a
// bare insert of the same rows; reading the whole cache (what each checkout customer dialog does)
// against a bare select; and one look-up by phone.
#include "BareRatio.h"
#include "BenchRun.h"
#include "LoopbackBackOffice.h"
#include "catalog/CatalogSql.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "customers/CustomerCacheSync.h"
#include "customers/DBCustomer.h"
#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

const int kCustomers = BenchRun::size(20000, 400);
const int kPages = BenchRun::size(40, 4);

std::string phoneOf(int i)
{
    return std::to_string(9000000000LL + i);
}

// The pages as the service sends them, then the empty page.
const std::vector<std::string> &pages()
{
    static const std::vector<std::string> bodies = [] {
        std::vector<std::string> out;
        const int perPage = kCustomers / kPages;
        for (int p = 0; p < kPages; ++p) {
            FakeBackOffice::Json list = FakeBackOffice::Json::array();
            for (int k = 0; k < perPage; ++k) {
                const int i = p * perPage + k;
                list.push_back({{"id", 100000 + i}, {"name", "Customer " + std::to_string(i)},
                    {"address", "12 Market Street"}, {"address_json", nullptr}, {"email", "c@example.com"},
                    {"phone_no", phoneOf(i)}, {"tax_id", nullptr}, {"due_amt", "0.00"}, {"points", "10"},
                    {"wallet_credit_customer", "disable"}, {"birth_date", "0000-00-00"}, {"wallet_balance", "120.00"},
                    {"card_data",
                        FakeBackOffice::Json::array({{{"id", 500000 + i}, {"customer_id", 100000 + i}, {"outlet_id", 4},
                            {"card_number", "TVK-" + std::to_string(i)}, {"card_issue_date", "2026-01-01"},
                            {"card_expiry_date", "2027-01-01"}, {"current_balance", "120.00"},
                            {"created_at", "2026-01-01 10:00:00"}, {"updated_at", "2026-01-01 10:00:00"}}})},
                    {"customer_custom_fields", nullptr}});
            }
            out.push_back(list.dump());
        }
        out.push_back("[]");
        return out;
    }();
    return bodies;
}

struct World : LoopbackBackOffice {
    World()
    {
        bo.setHandler("customer_list_card_wise", [](const FakeBackOffice::Request &req) {
            const size_t n = size_t(std::max(1, std::atoi(req.field("page_no").c_str())));
            return FakeBackOffice::Reply::raw(pages()[std::min(n, pages().size()) - 1], "application/json");
        });
        start();
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("4"));
        KeyConst::saveVal(QStringLiteral("canteen"), true);
    }
    // Every page stored.
    [[nodiscard]] bool download()
    {
        CustomerCacheSync sync;
        return QCoro::waitFor(sync.run()) == CustomerCacheSync::Ending::Stored
            && DBCustomer::getCustCount() == kCustomers;
    }
};

void BM_DownloadAndStore(benchmark::State &state)
{
    World w;
    for (auto _ : state)
        if (!w.download())
            state.SkipWithError("download failed");
    state.counters["rows"] = DBCustomer::getCustCount();
}
BENCHMARK(BM_DownloadAndStore)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(3));

// The store alone, from the records already read.
void BM_ReplaceCache(benchmark::State &state)
{
    World w;
    QList<CustomerPojo> customers;
    for (size_t p = 0; p + 1 < pages().size(); ++p) {
        const Json page = JsonText::parse(QByteArray::fromStdString(pages()[p])).value();
        for (const Json &c : page)
            customers.append(CustomerPojo::fromJson(c).value());
    }
    for (auto _ : state)
        if (!DBCustomer::replaceAllCust(customers) || DBCustomer::getCustCount() != kCustomers)
            state.SkipWithError("not stored");
}
BENCHMARK(BM_ReplaceCache)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(5));

// The limit: the same rows written with one prepared statement in one transaction.
void BM_BareInsert(benchmark::State &state)
{
    World w;
    for (auto _ : state) {
        DbTransaction tx;
        QSqlQuery q(tx.database());
        q.exec(QStringLiteral("DELETE FROM tblcustomer"));
        q.prepare(QStringLiteral("INSERT INTO tblcustomer (cust_name, cust_alt_phone, card_no, balance, cust_id, "
                                 "membership_id, cust_phone) VALUES (?,?,?,?,?,?,?)"));
        for (int i = 0; i < kCustomers; ++i) {
            q.bindValue(0, QStringLiteral("Customer %1").arg(i));
            q.bindValue(1, QStringLiteral(""));
            q.bindValue(2, QStringLiteral("TVK-%1").arg(i));
            q.bindValue(3, QStringLiteral("120.00"));
            q.bindValue(4, QString::number(100000 + i));
            q.bindValue(5, QString::number(500000 + i));
            q.bindValue(6, QString::fromStdString(phoneOf(i)));
            q.exec();
        }
        tx.commit();
    }
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(5));

void BM_SearchList(benchmark::State &state)
{
    World w;
    if (!w.download())
        state.SkipWithError("download failed");
    for (auto _ : state) {
        const QList<CustomerPojo> list = DBCustomer::searchList();
        if (list.size() != kCustomers)
            state.SkipWithError("the list is not the cache");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_SearchList)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(10));

// The limit of a whole read: the rows and their values, no records made.
void bareSelect()
{
    QSqlQuery q(DBCuisine::database());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM tblcustomer ORDER BY id"));
    while (q.next())
        for (int c = 0; c < 8; ++c)
            benchmark::DoNotOptimize(q.value(c));
}

void BM_BareSelect(benchmark::State &state)
{
    World w;
    if (!w.download())
        state.SkipWithError("download failed");
    for (auto _ : state)
        bareSelect();
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(10));

// The whole-cache read and the bare select timed in turn, so that their ratio holds under load.
void BM_SearchListToBare(benchmark::State &state)
{
    World w;
    if (!w.download())
        state.SkipWithError("download failed");
    BareRatio::againstBare(state, bareSelect, [] {
        const QList<CustomerPojo> list = DBCustomer::searchList();
        benchmark::DoNotOptimize(list);
        return list.size() == kCustomers;
    });
}
BENCHMARK(BM_SearchListToBare)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(10));

void BM_SearchCustomerByPhone(benchmark::State &state)
{
    World w;
    if (!w.download())
        state.SkipWithError("download failed");
    int i = 0;
    for (auto _ : state) {
        const QList<CustomerPojo> found = DBCustomer::searchCustomer(QString::fromStdString(phoneOf(i)));
        if (found.isEmpty())
            state.SkipWithError("a stored phone was not found");
        benchmark::DoNotOptimize(found);
        i = (i + 7919) % kCustomers;
    }
}
BENCHMARK(BM_SearchCustomerByPhone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
