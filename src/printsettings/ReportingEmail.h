#pragma once

#include "printsettings/ReportingEmailList.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;
class VelkoTextController;
class VelkoTextField;

// The outlet's report addresses: typed ones join the list when finished with a blank; submit
// sends them to the service and keeps them once it took them.
class ReportingEmail : public QWidget
{
    Q_OBJECT
public:
    explicit ReportingEmail(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context);

    const ReportingEmailList &list() const { return m_list; }
    VelkoTextField *field() const { return m_field; }
    VelkoButton *submitButton() const { return m_submit; }
    QList<QToolButton *> removeButtons() const { return m_removes; }

private:
    void getEmails();
    void rowUI();
    QCoro::Task<void> updateEmails();
    void fitScreen(QSize screen);

    ReportingEmailList m_list;
    ScreenWatch *m_watch;
    VelkoTextController *m_text;
    VelkoTextField *m_field = nullptr;
    QWidget *m_rows = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<QToolButton *> m_removes;
    VelkoButton *m_submit = nullptr;
    bool m_sending = false;
};
