#pragma once

#include "FakeClock.h"
#include "RouteWindow.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QSize>
#include <QStringList>

class QWidget;

// Shows the terminal's screens and dialogs at the window sizes and languages it must work in, and
// reads off the widgets what a user would call broken. Each area's sizes test builds on it.
namespace LayoutAudit {

inline const QList<QSize> kSizes = {{1024, 600}, {1280, 800}, {1366, 768}, {2560, 1440}};
inline const QStringList kLanguages = {"en", "ar", "hi"};

// Cut-off and overlapping buttons, fields and labels of a window, one text each; empty when none.
QStringList problems(const QWidget *window);
// One more turn of the event loop moves nothing.
bool settled(const QWidget *window);
// Every reply the screen asked for is in hand (`api_service::inFlight()`) and its layout settled: a
// layout that looks settled before a reply arrives moves again when it does.
bool atRest(const QWidget *window);
// A long table runs as shards side by side (CTest sets TAVIKORN_SHARD to "index/count"): true when
// the table's row with this number belongs to this run. Without the variable every row does.
bool inShard(int row);

// The world each screen is shown in: the demo cafe signed in, the back-office answering the
// screens' first requests.
struct World : RouteWindow {
    explicit World(const QString &language)
    {
        using Reply = FakeBackOffice::Reply;
        AppLocalizations::load(language);
        QGuiApplication::setLayoutDirection(language == u"ar"_qs ? Qt::RightToLeft : Qt::LeftToRight);
        const std::pair<const char *, const char *> settings[] = {{"rest_id", "4"}, {"rest_uniq_id", "R4"},
            {"restaurant_name", "Tavikorn Demo Cafe"}, {"business_id", "B-1004"}, {"outlet_type", "1"}, {"type", "3"},
            {"restaurant_phone", "9000000004"}, {"restaurant_address", "12 Market Street, Pune"}};
        for (const auto &[key, value] : settings)
            KeyConst::saveString(QString::fromLatin1(key), QString::fromLatin1(value));
        KeyConst::saveVal("item_master", true);
        bo.setReply("get_count", Reply::json({{"data_added", "yes"}}));
        bo.setReply("get_business_types", Reply::json(Json::array({{{"id", "2"}, {"type", "Quick Service"}}})));
        bo.setReply("get_country", Reply::json(Json::array({{{"id", 1}, {"name", "India"}}})));
        bo.setReply("rest_list",
            Reply::json(Json::array({{{"id", "4"}, {"name", "Tavikorn Demo Cafe"}, {"username", "cafe1"},
                                         {"address", "12 Market Street, Pune"}},
                {{"id", "5"}, {"name", "Tavikorn Demo Kiosk"}, {"username", "kiosk1"}, {"address", "Mall Road"}}})));
        bo.setReply("check_waiter_login", Reply::json({{"user_exist", "yes"}}));
    }
    ~World()
    {
        AppLocalizations::load("en");
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Shows the window at another size first, so what is checked is the layout after a resize.
    bool showAfterAResize(QSize size)
    {
        if (!show(size == kSizes.first() ? kSizes.at(1) : kSizes.first()))
            return false;
        window.resize(size);
        return true;
    }
    // Lets the screen's timers run and its replies arrive.
    void wait(int ms)
    {
        for (int step = 0; step < ms; step += 10) {
            env.clock->advance(10);
            QCoreApplication::processEvents();
        }
    }
};

} // namespace LayoutAudit
