#pragma once

#include "reports/SendEmailState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QPushButton;
class QToolButton;
class QVBoxLayout;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Asks for the addresses a report goes to (the outlet's reporting addresses first) and has the
// service e-mail it. Closes once the service answered with a map, saying what it answered.
class SendEmailDialog : public QWidget
{
    Q_OBJECT
public:
    SendEmailDialog(
        QString reportType, adminAPI::ReportPeriod period, QWidget *context = nullptr, QWidget *parent = nullptr);

    // Ends when the dialog has closed.
    static QCoro::Task<void> open(QWidget *context, QString reportType, adminAPI::ReportPeriod period);

    SendEmailState &state() { return m_state; }
    VelkoTextField *field() const { return m_field; }
    VelkoButton *sendButton() const { return m_send; }
    // The remove button of each address row, in row order.
    const QList<QToolButton *> &removeButtons() const { return m_removes; }
    QList<QWidget *> rows() const;

    QCoro::Task<void> sendEmail();

private:
    void rebuildRows();

    SendEmailState m_state;
    VelkoForm *m_form = nullptr;
    VelkoTextField *m_field = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QToolButton *> m_removes;
    VelkoButton *m_send = nullptr;
};
