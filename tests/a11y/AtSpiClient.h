#pragma once
// The test's side of the accessibility bus: atspi_client.py, started on this process, asked one
// command at a time. While it waits for an answer this process handles its events, so that the
// toolkit's bridge answers the client's queries.

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class TAtSpiClient {
public:
    TAtSpiClient(); // starts the client and waits until it has found this application
    ~TAtSpiClient();
    TAtSpiClient(const TAtSpiClient&) = delete;
    TAtSpiClient& operator=(const TAtSpiClient&) = delete;

    bool Ready() const { return error_.isEmpty(); }
    QString Error() const { return error_; }

    // Every object of the application's windows whose titles begin with one of `titles` (see
    // atspi_client.py).
    QJsonArray Nodes(const QStringList& titles);
    QJsonArray Events(); // the change events since the last call

    QJsonObject Ask(const QString& command); // sends `command` and waits for its answer
    // Sends `command` without waiting; Answer() fetches its answer later.
    void Tell(const QString& command);
    QJsonObject Answer(); // the next line, within the time limit

private:
    QProcess process_;
    QString error_;
};
