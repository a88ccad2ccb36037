/*
 * Runs a Python client as a child process and exchanges lines with it: a command goes out on its
 * standard input, one JSON object comes back. Answers carry no tag, so the answer to a Tell must
 * be fetched before the next Ask. A failure sets error_, which nothing clears; from then on Tell
 * writes nothing and Ask returns an empty object.
 */
#include "tests/a11y/AtSpiClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>

namespace {
constexpr int AnswerWithinMs = 60000; // a walk of a window on a loaded machine
}

TAtSpiClient::TAtSpiClient() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(WOBBLIX_ATSPI_CLIENT),
                                                        QString::number(QCoreApplication::applicationPid())});
    // The client speaks first: its ready line must be taken here, or each later command would get
    // the answer before its own.
    const QJsonObject ready = Answer();
    if (error_.isEmpty() && !ready.contains(QStringLiteral("ready")))
        error_ = QStringLiteral("the client did not find this application: ") +
                 QString::fromUtf8(QJsonDocument(ready).toJson(QJsonDocument::Compact));
}

TAtSpiClient::~TAtSpiClient() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000))
        process_.kill();
    // After a kill, this waits for the process to be gone before its QProcess is destroyed.
    process_.waitForFinished(1000);
}

QJsonArray TAtSpiClient::Nodes(const QStringList& titles) {
    return Ask(QStringLiteral("dump ") + titles.join(QLatin1Char('\t')))
        .value(QStringLiteral("nodes"))
        .toArray();
}

QJsonArray TAtSpiClient::Events() {
    return Ask(QStringLiteral("events")).value(QStringLiteral("events")).toArray();
}

void TAtSpiClient::Tell(const QString& command) {
    if (error_.isEmpty())
        process_.write((command + QLatin1Char('\n')).toUtf8());
}

QJsonObject TAtSpiClient::Ask(const QString& command) {
    Tell(command);
    return error_.isEmpty() ? Answer() : QJsonObject();
}

QJsonObject TAtSpiClient::Answer() {
    // The bridge's queries arrive as events of this process: they are handled while waiting.
    QEventLoop loop;
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(AnswerWithinMs, &loop, &QEventLoop::quit);
    const QDeadlineTimer deadline(AnswerWithinMs);
    // A wake-up only prompts another look: part of a line sends the loop back to waiting, and a
    // full line already buffered is taken even if the client has exited.
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("no answer from the client");
            return {};
        }
        loop.exec();
    }
    const QJsonDocument answer = QJsonDocument::fromJson(process_.readLine());
    if (!answer.isObject())
        error_ = QStringLiteral("the client's answer is no JSON object");
    return answer.object();
}
