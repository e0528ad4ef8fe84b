#pragma once

#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "app/PlaceholderPage.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "reports/ReportRows.h"
#include "reports/ReportScreen.h"
#include "reports/ReportText.h"
#include "reports/SendEmailDialog.h"
#include "ui/controls/VelkoButton.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

// A report on the frame that asks "test_report" for its figures: a money total and a count, over
// the dates of its bar. It counts the replies that came back, shown or dropped.
class TestReport : public ReportScreen
{
public:
    TestReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, Options options = defaults())
        : TestReport(scope, std::move(registerFun), options, std::make_shared<int>(0))
    { }

    static Options defaults()
    {
        Options o;
        o.titleKey = "report_sales";
        o.emailType = QStringLiteral("sales");
        o.printable = true;
        o.dateRange = true;
        return o;
    }
    int answered() const { return *m_answered; }
    std::shared_ptr<const int> answeredCount() const { return m_answered; }
    // The shown figures, in body order: "label=value".
    QStringList shown() const
    {
        QStringList rows;
        if (!bodyContent())
            return rows;
        for (const Report_Item *row : bodyContent()->findChildren<Report_Item *>())
            rows << row->label()->text() + u'=' + row->value()->text();
        return rows;
    }
    int builds = 0;
    std::vector<QString> printed;
    QCoro::Task<void> printClick() override
    {
        printed.push_back(QStringLiteral("printed"));
        co_return;
    }

protected:
    void fillBody(QVBoxLayout *body) override
    {
        ++builds;
        body->addWidget(new Report_Item(QStringLiteral("total"), money(load().reply(), "total"), true));
        body->addWidget(new Report_Item(QStringLiteral("orders"), ReportText::plain(load().reply(), "orders")));
    }

private:
    static QCoro::Task<Json> post(std::shared_ptr<int> answered, api_service::Form form)
    {
        const Json reply = co_await api_service::apiPostHeaderService(QStringLiteral("test_report"), std::move(form));
        ++*answered;
        co_return reply;
    }
    TestReport(AppScope &scope, ReportActions::RegisterFun registerFun, Options options, std::shared_ptr<int> answered)
        : ReportScreen(scope, options, request(answered, this), std::move(registerFun))
        , m_answered(answered)
    {
        begin();
    }
    static ReportLoad::Request request(std::shared_ptr<int> answered, TestReport *self)
    {
        return [answered, self] {
            api_service::Form fields {{QStringLiteral("start_date"), self->range().startSent()},
                {QStringLiteral("end_date"), self->range().endSent()}};
            return post(answered, adminAPI::reportForm(fields));
        };
    }
    std::shared_ptr<int> m_answered;
};

inline QStringList formFields(const FakeBackOffice::Request &request)
{
    QStringList fields;
    for (const auto &[name, value] : request.fields)
        fields << QString::fromStdString(name + "=" + value);
    return fields;
}

// The window the report screens open in: a signed-in outlet with "Rs" as its currency.
struct ReportWindow : RouteWindow {
    ReportWindow()
    {
        KeyConst::saveString(SettingKey::RestId, "4");
        KeyConst::saveString(SettingKey::RestUniqId, "R4");
        KeyConst::saveString(SettingKey::Currency, "Rs");
        scope.placeOrderProvider().getBrandConfig();
    }
    // The screen of `route` as the route table builds it, past its delayed first step.
    template <typename T>
    T *openRoute(const QString &route, QSize size = QSize(800, 1280), const QVariant &argument = {})
    {
        if (!show(size))
            return nullptr;
        nav.pushNamed(route, argument);
        settle();
        auto *page = qobject_cast<T *>(nav.currentPage());
        if (page)
            env.clock->advance(ReportScreen::firstStepMs);
        return page;
    }
    // Sends the report's e-mail to the stored address; `fields` gets what send_report carried
    // after the outlet pair and the address.
    void sendEmail(ReportScreen *report, QStringList &fields)
    {
        KeyConst::saveString(SettingKey::ReportEmails, "owner@cafe.example");
        bo.setReply("send_report", FakeBackOffice::Reply::json({{"success", 1}, {"send_email", "Sent"}}));
        const int before = bo.count("send_report");
        auto emailing = report->emailDialog();
        SendEmailDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<SendEmailDialog>()));
        tapThroughWindow(d->sendButton());
        QTRY_COMPARE(bo.count("send_report"), before + 1);
        runTask(std::move(emailing));
        fields = formFields(*bo.last("send_report")).mid(3);
    }
    // Pictures of a report shown in landscape without its title bar, then turned to portrait
    // with it, where it offers the e-mail alone.
    void shootEmailOnly(ReportScreen *report, const QString &name)
    {
        QVERIFY(!report->appBar()->isVisible());
        settle();
        saveScreenshot(&window, name + QStringLiteral("-landscape"));
        window.resize(800, 1280);
        QTRY_VERIFY(report->appBar()->isVisible());
        QVERIFY(report->emailButton() && !report->printButton());
        settle();
        saveScreenshot(&window, name + QStringLiteral("-portrait"));
    }
    template <typename T> T *open(T *page, QSize size = QSize(800, 1280))
    {
        if (!show(size))
            return nullptr;
        nav.push(page);
        settle();
        return page;
    }
};

// Records each print a report hands off: its job id and its data map.
struct RecordingPrints {
    std::vector<std::pair<QString, Json>> prints;
    RecordingPrints()
    {
        ReportScreen::setPrintPort([this](QObject *, QString jobId, Json data) -> QCoro::Task<void> {
            prints.emplace_back(std::move(jobId), std::move(data));
            co_return;
        });
    }
    ~RecordingPrints() { ReportScreen::setPrintPort({}); }
};

// The routes a screen pushes, recorded with their arguments instead of built: hand `nav` to the
// scope once the screen stands.
struct RecordedRoutes {
    QStackedWidget stack;
    std::vector<std::pair<QString, QVariant>> pushed;
    Navigator nav {&stack, [this](const QString &name, const QVariant &argument) {
                       pushed.emplace_back(name, argument);
                       return new PlaceholderPage(name, argument);
                   }};
};
