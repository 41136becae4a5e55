/*
 * Runs the chat script as a child process: start() lays the given variables over the system
 * environment, waits for the script to finish and reads the port from its output, and the
 * destructor calls the same script with "stop" on the same folder.
 */
#include "PrivateChatServer.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {
QString script()
{
    return QStringLiteral(TOLVINAR_SOURCE_DIR "/scripts/chat");
}
} // namespace

PrivateChatServer::PrivateChatServer(const QList<QPair<QString, QString>> &settings)
    : m_settings(settings)
{
}

PrivateChatServer::~PrivateChatServer()
{
    // execute() blocks until the script ends, so the folder, removed with the members after this
    // body, still exists while it runs.
    if (m_started)
        QProcess::execute(script(), {QStringLiteral("stop"), m_state.path()});
}

bool PrivateChatServer::start()
{
    if (!m_state.isValid())
        return false;
    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : std::as_const(m_settings))
        env.insert(name, value);
    start.setProcessEnvironment(env);
    start.start(script(), {QStringLiteral("start"), m_state.path()});
    // Stopped whatever the start's outcome: it may have got part of the way.
    m_started = true;
    if (!start.waitForFinished(60000) || start.exitCode() != 0)
        return false;
    // Output holding "TOLVINAR_CHAT_PORT=4100" gives 4100; without the marker the section is
    // empty, toInt() gives 0 and start() returns false.
    m_port = QString::fromUtf8(start.readAllStandardOutput())
                 .section(QStringLiteral("TOLVINAR_CHAT_PORT="), 1)
                 .section(u'\n', 0, 0)
                 .toInt();
    return m_port > 0;
}
