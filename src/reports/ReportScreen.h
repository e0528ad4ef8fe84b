#pragma once

#include "core/Json.h"
#include "reports/ReportActions.h"
#include "reports/ReportLoad.h"
#include "reports/ReportRange.h"
#include "signin/adminAPI.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class AppScope;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ReplyPages;
class ScreenWatch;
class VelkoButton;
class VelkoIconField;
class VelkoTextController;

// The frame every report is shown in: its title bar in portrait (with printer settings, print
// and e-mail as the report has them), the date range bar of the reports over a period, the pane
// that shows the load's state (busy, no network with its retry, failure) or the report's body,
// the refresh (F5) that keeps the body until the new reply, the hand-over of the e-mail and print
// actions to the report list, and the hand-off of a print to the cash printer.
class ReportScreen : public QWidget
{
    Q_OBJECT
public:
    struct Options {
        const char *titleKey = "";
        QString emailType; // the `report_type` of its e-mail; empty: no e-mail action
        bool printable = false;
        bool dateRange = false;
        // The bar ends with a search icon in both orientations instead of the search text and
        // the wide button.
        bool searchIcon = false;
        // The first load waits for the delayed first step (a report whose request needs texts
        // made then); otherwise it starts with the screen.
        bool loadInFirstStep = false;
        // The body scrolls as one; off for a report whose parts scroll inside themselves.
        bool bodyScrolls = true;
        // A page reached only as a route, never in the list's pane: its title bar in both
        // orientations and no refresh.
        bool standalone = false;
        // A report whose figures are asked once per opening: no refresh (and no F5).
        bool refreshes = true;
    };
    // What a print is handed to: the cash printer's job by default; tests record instead.
    using PrintPort = std::function<QCoro::Task<void>(QObject *context, QString jobId, Json data)>;
    static constexpr int firstStepMs = 10;

    ~ReportScreen() override;

    // The print hand-off of every report screen; an empty port restores the cash printer's job.
    static void setPrintPort(PrintPort port);

    ReportLoad &load() { return m_load; }
    ReportRange &range() { return m_range; }
    const ReportRange &range() const { return m_range; }
    const Options &options() const { return m_options; }
    bool isLandscape() const { return m_landscape; }

    // The actions as the report list gets them.
    virtual QCoro::Task<void> emailDialog();
    virtual QCoro::Task<void> printClick();
    // The period its e-mail covers: the dates of the bar, whether searched or not; none without.
    virtual adminAPI::ReportPeriod emailPeriod() const;

    // Parts, for tests and screenshots.
    ReplyPages *pages() const { return m_pages; }
    QWidget *appBar() const { return m_appBar; }
    QToolButton *printerButton() const { return m_printerButton; }
    QToolButton *printButton() const { return m_printButton; }
    QToolButton *emailButton() const { return m_emailButton; }
    // The refresh of the orientation shown.
    QToolButton *refreshButton() const;
    QWidget *dateBar() const { return m_dateBar; }
    VelkoIconField *startField() const { return m_startField; }
    VelkoIconField *endField() const { return m_endField; }
    // The search of the orientation shown; null without a date range.
    QWidget *searchButton() const;
    // The report's body as last laid out; null before the first reply.
    QWidget *bodyContent() const { return m_content; }
    QScrollArea *bodyScroll() const { return m_scroll; }

    // Date picks of the bar; nothing loads until search.
    QCoro::Task<void> pickDate(bool start);
    void search() { m_load.reload(); }
    void refresh() { m_load.getData(); }

protected:
    // `request` is asked at every load; it is first called once the derived screen stands.
    ReportScreen(AppScope &scope, Options options, ReportLoad::Request request,
        ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    // The derived screen's last constructor step: the first load (unless it waits for the first
    // step), then the delayed first step.
    void begin();
    // Called in the delayed first step before the first load, for a report that waits for it.
    virtual void firstStep() { }
    // Lays the report out from the held reply, into an emptied body.
    virtual void fillBody(QVBoxLayout *body) = 0;
    // A part of the report's own above the date range bar (a choice bar).
    void addControlAbove(QWidget *control);
    // A bar of the report's own fields with the search, shaped as the date range bar.
    void addFieldBar(const QList<QWidget *> &fields);
    // The figures of a sales reply: orders, sales amount, each payment mode, cash in and out,
    // then the top dishes when there are any; false when there were none.
    bool addSalesFigures(QVBoxLayout *body);
    // Shows or hides the date range bar (a range offered only for one choice).
    void setDateBarShown(bool shown);
    // Rebuilds the controls and the body now.
    void rebuild();
    // The currency text before an amount, fresh at every build.
    QString currency() const;
    QString money(const QString &amount) const;
    QString money(const Json &map, const char *key) const;
    // The print hand-off of a slip, or "txt_no_data" when there is nothing to print.
    QCoro::Task<void> printSlip(QString jobId, Json data);
    static void noData();

    AppScope &m_scope;

    void keyPressEvent(QKeyEvent *event) override;

private:
    QCoro::Task<void> firstStepLater();
    static QCoro::Task<void> runEmail(QPointer<ReportScreen> screen);
    static QCoro::Task<void> runPrint(QPointer<ReportScreen> screen);
    QWidget *makeDateBar();
    QWidget *makeFieldBar(const QList<QWidget *> &fields);
    void turn(bool landscape);
    void back();
    bool refreshes() const { return !m_options.standalone && m_options.refreshes; }

    Options m_options;
    ReportActions::RegisterFun m_registerFun;
    ReportLoad m_load;
    ReportRange m_range;
    ScreenWatch *m_watch = nullptr;
    bool m_landscape = false;
    QWidget *m_appBar = nullptr;
    QToolButton *m_printerButton = nullptr;
    QToolButton *m_printButton = nullptr;
    QToolButton *m_emailButton = nullptr;
    QToolButton *m_refreshBar = nullptr;
    QWidget *m_toolRow = nullptr;
    QToolButton *m_refreshRow = nullptr;
    QVBoxLayout *m_controls = nullptr;
    VelkoTextController *m_startText = nullptr;
    VelkoTextController *m_endText = nullptr;
    VelkoIconField *m_startField = nullptr;
    VelkoIconField *m_endField = nullptr;
    QWidget *m_dateBar = nullptr;
    QPushButton *m_barSearch = nullptr;
    VelkoButton *m_wideSearch = nullptr;
    QToolButton *m_iconSearch = nullptr;
    ReplyPages *m_pages = nullptr;
    QWidget *m_bodyPage = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_content;
};
