#pragma once

#include <QList>
#include <QString>

// The private CUPS daemon that CTest starts for the spooler tests (tests/support/cups).
namespace CupsFixture {

struct Job {
    int id = 0;
    QString title;
    QString format;
    bool completed = false;
};

// "127.0.0.1:port", or "" when the test runs outside CTest's fixture.
QString server();
// A raw queue that sends each job to 127.0.0.1:port; `description` is the printer's display name.
// A queue of that name is replaced.
bool addRawQueue(const QString &queue, quint16 port, const QString &description = {});
bool removeQueue(const QString &queue);
// Every job the queue has had, finished ones included.
QList<Job> jobs(const QString &queue);
// A queue name no other test uses.
QString uniqueQueue(const QString &stem);

} // namespace CupsFixture
