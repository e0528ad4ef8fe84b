#include "signin/MasterDataSync.h"

#include "catalog/CatalogRows.h"
#include "catalog/CuisineGroupPojo.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBDiscount.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "catalog/DBPaymentType.h"
#include "catalog/DBUnit.h"
#include "catalog/DishDownload.h"
#include "catalog/RoundingPojo.h"
#include "core/AppConst.h"
#include "core/DbConnection.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/ServiceBounds.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/DBSection.h"
#include "orders/DBTable.h"
#include "orders/DBWaiter.h"
#include "orders/SectionPojo.h"
#include "orders/TablePojo.h"
#include "orders/tableAPI.h"
#include "platform/Clock.h"
#include "platform/FreedMemory.h"
#include "platform/Platform.h"
#include "signin/waiterAPI.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <memory>
#include <optional>
#include <utility>

namespace {

QString updateTimeText()
{
    return Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void stampUpdateTime()
{
    KeyConst::saveString(SettingKey::UpdateTime, updateTimeText());
}

void logCount(const char *tag, const Json &list)
{
    if (!list.empty())
        AppConst::printLogString(QLatin1String(tag) + QString::number(list.size()));
}

using CatalogRows::replaceRows;

// Known tables keep their name, status and merge state; nothing is deleted.
bool addOffers(const Json &list, QString *error)
{
    for (const Json &e : list) {
        if (!e.is_object()) {
            *error = QStringLiteral("an offer is not an object");
            return false;
        }
        std::optional<DiscountPojo> offer = DiscountPojo::fromJson(e, error);
        if (!offer)
            return false;
        if (DBDiscount::addDiscount(*offer) < 0) {
            *error = QStringLiteral("offer not stored");
            return false;
        }
    }
    return true;
}

// A device-code terminal: the sync itself leads its signed-in staff on to their first screen.
bool hasDeviceCode()
{
    const QString code = KeyConst::retriveString(SettingKey::DeviceCode);
    return !code.isEmpty() && code != QLatin1String("null");
}

} // namespace

MasterDataSync::Host::~Host() = default;

MasterDataSync::MasterDataSync(bool fromHome, PlaceOrderProvider &provider, Host &host, QObject *parent)
    : QObject(parent)
    , m_fromHome(fromHome)
    , m_provider(provider)
    , m_host(host)
{
    connect(&m_progress, &SyncProgress::changed, this, &MasterDataSync::progressChanged);
}

MasterDataSync::~MasterDataSync() = default;

bool MasterDataSync::fail(const Json &reply, const QString &why)
{
    if (api_service::isNoNetwork(reply))
        UiHook::current().showMessage(KeyConst::noNetMsg());
    m_failure = why;
    AppConst::printLogString(QStringLiteral("sync ended at step %1: %2").arg(int(m_step)).arg(why));
    return false;
}

QCoro::Task<MasterDataSync::Ending> MasterDataSync::run()
{
    m_progress.start();
    m_staged.clear();

    m_step = Step::Settings;
    const Json settingsReply = co_await cuisineDishAPI::getRoundingInfo();
    if (settingsReply.is_object() && settingsReply.contains("success")) {
        fail(settingsReply, QStringLiteral("refused"));
        co_return Ending::Failed;
    }
    QString error;
    Json settings = settingsReply;
    if (!ServiceBounds::boundRecord(settings, u"outlet settings", &error)) {
        fail(Json(), error);
        co_return Ending::Failed;
    }
    const std::optional<RoundingPojo> record = RoundingPojo::fromJson(settings, &error);
    if (!record || !record->saveToSettings(m_fromHome, &error)) {
        fail(settingsReply, error);
        co_return Ending::Failed;
    }

    if (record->is("is_data_updated", "no")) {
        stampUpdateTime();
        KeyConst::saveVal(SettingKey::IsWaiter, true);
    } else {
        const bool stored = co_await catalog();
        // What the steps held, the dish rows above all, is let go before the stock check.
        m_staged.clear();
        FreedMemory::giveBack();
        if (!stored)
            co_return Ending::Failed;
    }
    co_return co_await checkStock();
}

QCoro::Task<bool> MasterDataSync::catalog()
{
    struct Download {
        Step step;
        QCoro::Task<Json> (*fetch)();
        Store store;
        const char *tag;
        qsizetype ceiling;
    };
    m_step = Step::Cuisines;
    Json cuisines = co_await cuisineDishAPI::getCuisines();
    if (!download(std::move(cuisines),
            &replaceRows<CuisinePojo, &CuisinePojo::fromJson, &DBCuisine::deleteAll, &DBCuisine::addCuisine>,
            "api cuisnes cnt:", ServiceBounds::CATEGORIES))
        co_return false;
    m_step = Step::Dishes;
    if (!co_await dishes())
        co_return false;
    const Download next[] = {
        {Step::PaymentModes, &cuisineDishAPI::getPaymentMode,
            &replaceRows<PaymentMode, &PaymentMode::fromJson, &DBPaymentType::deleteAll, &DBPaymentType::addType>,
            "api payment mode cnt:", ServiceBounds::ROWS},
        {Step::Units, &cuisineDishAPI::getUnitList,
            &replaceRows<UnitPojo, &UnitPojo::fromJson, &DBUnit::deleteAll, &DBUnit::addUnit>,
            "api unit cnt:", ServiceBounds::ROWS},
        {Step::ItemComments, &cuisineDishAPI::getItemComment,
            &replaceRows<ItemCmtPojo, &ItemCmtPojo::fromJson, &DBItemComment::deleteAll, &DBItemComment::addCMT>,
            "api item cmt cnt:", ServiceBounds::ROWS},
    };
    for (const Download &d : next) {
        m_step = d.step;
        Json reply = co_await d.fetch();
        if (!download(std::move(reply), d.store, d.tag, d.ceiling))
            co_return false;
    }
    m_step = Step::Offers;
    if (!co_await offers())
        co_return false;
    if (KeyConst::retriveString(SettingKey::BusinessType) == BusinessType::TableService) {
        m_step = Step::Tables;
        Json tables = co_await cuisineDishAPI::getAllTables();
        if (!download(std::move(tables), &DBTable::mergeTables, "api table cnt:", ServiceBounds::ROWS))
            co_return false;
        m_step = Step::Sections;
        Json sections = co_await tableAPI::getSection();
        if (!download(std::move(sections),
                &replaceRows<SectionPojo, &SectionPojo::fromJson, &DBSection::deleteAll, &DBSection::addSection>,
                "api table section cnt:", ServiceBounds::ROWS))
            co_return false;
    }
    if (KeyConst::retriveVal(SettingKey::CategoryTag)) {
        m_step = Step::CuisineGroups;
        Json groups = co_await cuisineDishAPI::getCuisineGroup();
        if (!download(std::move(groups),
                &replaceRows<CuisineGroupPojo, &CuisineGroupPojo::fromJson, &DBCuisineGroup::deleteAll,
                    &DBCuisineGroup::addCuisineGroup>,
                "api cuisine group cnt:", ServiceBounds::ROWS))
            co_return false;
    }
    m_step = Step::Salesmen;
    if (!co_await salesmen())
        co_return false;
    co_return co_await storeStaged();
}

bool MasterDataSync::download(Json reply, Store store, const char *tag, qsizetype ceiling)
{
    // Only a list replaces the table; a map, null, a text or a number leaves it as it was.
    if (!reply.is_array())
        return fail(reply, QStringLiteral("reply is not a list"));
    logCount(tag, reply);
    QString why;
    if (!ServiceBounds::boundList(reply, ceiling, QString::fromLatin1(tag), &why))
        return fail(Json(), why);
    auto list = std::make_shared<const Json>(std::move(reply));
    m_staged.push_back({m_step, [list, store](QString *error) { return store(*list, error); }});
    return true;
}

QCoro::Task<bool> MasterDataSync::dishes()
{
    // Each dish is kept as its rows as it arrives: a catalog of tens of thousands of dishes is never
    // held as its reply or its tree.
    auto download = std::make_shared<DishDownload>();
    api_service::ListElements take = [download](QByteArray &&dish) { download->addText(std::move(dish)); };
    const Json reply = co_await cuisineDishAPI::getDishes(std::move(take));
    download->finish();
    if (!reply.is_array())
        co_return fail(reply, QStringLiteral("reply is not a list"));
    if (!download->ok())
        co_return fail(Json(), download->error());
    if (download->dishes() > 0)
        AppConst::printLogString(QStringLiteral("api dish cnt:") + QString::number(download->dishes()));
    m_dishes = download;
    m_staged.push_back({Step::Dishes, [download, &staged = m_dishesStaged](QString *error) {
                            return staged ? DBDishes::replaceStaged(error) : DBDishes::replaceAll(*download, error);
                        }});
    co_return true;
}

QCoro::Task<bool> MasterDataSync::storeStaged()
{
    // The dish rows are written first, off the event loop, into a file of their own: the
    // transaction below then only copies them, and the sync page keeps moving meanwhile. Where
    // that file cannot be written or attached they are written here, as they come.
    std::optional<DBDishes::Staging> staging;
    m_dishesStaged = false;
    if (std::shared_ptr<const DishDownload> dishes = std::exchange(m_dishes, nullptr)) {
        const QString path = DbConnection::filePath() + QStringLiteral("-catalog");
        QFuture<QString> written = DBDishes::stage(dishes, path);
        const QString why = co_await written;
        staging.emplace(path, why.isEmpty());
        m_dishesStaged = staging->attached();
        if (!why.isEmpty())
            AppConst::printLogString(QStringLiteral("catalog not staged: ") + why);
    }
    co_return storeTogether();
}

bool MasterDataSync::storeTogether()
{
    DbTransaction tx;
    for (const Staged &staged : m_staged) {
        m_step = staged.step;
        QString error;
        if (!staged.store(&error))
            return fail(Json(), error.isEmpty() ? QStringLiteral("not stored") : error);
    }
    // Stamped with the tables: a sync that stored nothing must not tell the service it is current.
    if (!KeyConst::saveString(SettingKey::UpdateTime, updateTimeText()) || !tx.commit())
        return fail(Json(), QStringLiteral("catalog not committed"));
    m_staged.clear();
    return true;
}

QCoro::Task<bool> MasterDataSync::offers()
{
    Json bill = co_await cuisineDishAPI::billOffer();
    Json loyalty = co_await cuisineDishAPI::getLoyaltyOffers();
    if (!bill.is_array())
        co_return fail(bill, QStringLiteral("bill offers are not a list"));
    QString why;
    if (!ServiceBounds::boundList(bill, ServiceBounds::ROWS, u"bill offers", &why))
        co_return fail(Json(), why);
    if (loyalty.is_array() && !ServiceBounds::boundList(loyalty, ServiceBounds::ROWS, u"loyalty offers", &why))
        co_return fail(Json(), why);
    // Without the loyalty offers the stored offers stay whole rather than half replaced.
    if (loyalty.is_array()) {
        logCount("api discount cnt:", bill);
        logCount("api loyalty discount cnt:", loyalty);
        auto replies = std::make_shared<const std::pair<Json, Json>>(std::move(bill), std::move(loyalty));
        m_staged.push_back({Step::Offers, [replies](QString *error) {
                                if (!DBDiscount::deleteAll()) {
                                    *error = QStringLiteral("offers not deleted");
                                    return false;
                                }
                                return addOffers(replies->first, error) && addOffers(replies->second, error);
                            }});
    } else {
        AppConst::printLogString(QStringLiteral("loyalty offers not received; stored offers kept"));
    }
    // Pictures come in the background: a slow or failed download never holds the sync.
    OutletHelper::downloadImg();
    co_return true;
}

QCoro::Task<bool> MasterDataSync::salesmen()
{
    if (!KeyConst::retriveVal(SettingKey::SalesmanSelection)) {
        m_staged.push_back({Step::Salesmen, [](QString *error) {
                                if (DBWaiter::deleteSalesman())
                                    return true;
                                *error = QStringLiteral("salesmen not deleted");
                                return false;
                            }});
        co_return true;
    }
    const auto reply = co_await waiterAPI::getSalesman();
    if (const Json *failure = std::get_if<Json>(&reply))
        co_return fail(*failure, QStringLiteral("salesmen not received"));
    QList<Waiter> staff = std::get<QList<Waiter>>(reply);
    QString why;
    if (!ServiceBounds::fits(staff.size(), ServiceBounds::ROWS, u"salesmen", &why))
        co_return fail(Json(), why);
    for (Waiter &w : staff)
        for (QString *name : {&w.userName, &w.fullName})
            *name = ServiceBounds::cut(*name, ServiceBounds::NAME_CHARS, u"salesman name");
    auto list = std::make_shared<const QList<Waiter>>(std::move(staff));
    if (!list->isEmpty())
        AppConst::printLogString(QStringLiteral("api salesman cnt:") + QString::number(list->size()));
    m_staged.push_back({Step::Salesmen, [list](QString *error) {
                            bool ok = DBWaiter::deleteSalesman();
                            for (Waiter w : *list) {
                                w.role = QStringLiteral("Salesman");
                                ok = ok && DBWaiter::addwaiter(w) >= 0;
                            }
                            if (!ok)
                                *error = QStringLiteral("salesmen not stored");
                            return ok;
                        }});
    co_return true;
}

QCoro::Task<MasterDataSync::Ending> MasterDataSync::checkStock()
{
    m_step = Step::StockAlert;
    if (m_fromHome) {
        // Whatever the view, the home screen opens afresh so it shows the new catalog.
        m_provider.getConfig();
        m_step = Step::Done;
        co_return Ending::HomeScreen;
    }
    if (KeyConst::retriveVal(SettingKey::LowStockAlert)) {
        const bool expiryOn = KeyConst::retriveString(SettingKey::StockExpiry) == QLatin1String("on")
            && KeyConst::retriveString(SettingKey::BrandStockExpiry) == QLatin1String("on");
        const Json low = co_await cuisineDishAPI::getLowStock();
        // The alert is optional: without a list it is skipped and the user still goes on.
        if (low.is_array()) {
            Json expiry = co_await cuisineDishAPI::getExpiryStock();
            if (!expiry.is_array())
                expiry = Json::array();
            if (!low.empty() || (!expiry.empty() && expiryOn))
                co_await m_host.showLowStock(low, expiry);
        }
    }
    co_return co_await redirectScreen();
}

QCoro::Task<MasterDataSync::Ending> MasterDataSync::redirectScreen()
{
    m_step = Step::Redirect;
    KeyConst::saveVal(SettingKey::IsWaiter, true);
    const QString role = KeyConst::retriveString(SettingKey::StaffRole);
    if (hasDeviceCode() && role == StaffRole::KitchenManager) {
        co_await m_host.showKitchenChoice();
        m_step = Step::Done;
        co_return Ending::KitchenChoice;
    }
    m_provider.getConfig();
    if (hasDeviceCode() && role == StaffRole::Waiter) {
        KeyConst::saveString(SettingKey::SelectedView, SelectedView::Takeaway);
    }
    m_step = Step::Done;
    co_return Ending::HomeScreen;
}
