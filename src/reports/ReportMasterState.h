#pragma once

#include "reports/ReportActions.h"

#include <QList>
#include <QObject>
#include <QString>

// The report list: which reports it offers (two only to outlets that keep recipes), the one its
// pane shows in landscape, and the e-mail and print actions that report handed over.
class ReportMasterState : public QObject
{
    Q_OBJECT
public:
    struct Entry {
        const char *titleKey;
        QString route;
        bool printable;
        bool emailed;
        bool recipesOnly; // offered only to business types "1" and "3"
    };
    // The buttons of the title bar, in their order.
    enum class Button { PrinterSettings, Print, Email };

    explicit ReportMasterState(QObject *parent = nullptr);

    // Reads the business type.
    void open();
    // Every report, in list order.
    static const QList<Entry> &allEntries();
    static const Entry *entryOf(const QString &route);
    // The reports this outlet is offered.
    QList<Entry> entries() const;

    const QString &selectedRoute() const { return m_selected; }
    // A new report in the pane; false for the one already shown, which stays as it is. The
    // actions of the report it replaces go with it.
    bool select(const QString &route);

    // What the shown report hands over; a report without print leaves the print action as it
    // was (the list offers print only for printable reports).
    void registered(ReportActions::Action email, ReportActions::Action print);
    ReportActions::RegisterFun registerFun();
    // The title bar's buttons: only in landscape and only while a report is shown.
    QList<Button> buttons(bool landscape) const;
    // The handed-over actions; nothing while none was handed over.
    QCoro::Task<void> email();
    QCoro::Task<void> print();

signals:
    void changed();

private:
    QString m_businessType;
    QString m_selected;
    ReportActions::Action m_emailFun;
    ReportActions::Action m_printFun;
};
