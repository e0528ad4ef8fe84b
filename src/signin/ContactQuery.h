#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The support query of the contact form, sent through send_mail_query.
class ContactQuery
{
public:
    // True when the service took the query (the form then closes); says why otherwise.
    static QCoro::Task<bool> sendData(QString message);
};
