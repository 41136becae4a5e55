#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// A room server of one test's own, beside the "chat" fixture's: started by
// scripts/chat in a folder of its own with the settings given, and stopped
// when this goes.
class PrivateChatServer {
public:
    // Variables set for the start script only, e.g. {"TOLVINAR_CHAT_MAX_CONNECTIONS", "3"}.
    explicit PrivateChatServer(const QList<QPair<QString, QString>> &settings = {});
    ~PrivateChatServer();
    PrivateChatServer(const PrivateChatServer &) = delete;
    PrivateChatServer &operator=(const PrivateChatServer &) = delete;

    // Runs the start script; true once the server is up.
    bool start();
    // The port the start script reported.
    int port() const { return m_port; }
    // The env file the start script wrote, as the fixture's is read.
    QString envFile() const { return m_state.filePath(QStringLiteral("env")); }

private:
    QList<QPair<QString, QString>> m_settings;
    QTemporaryDir m_state;
    bool m_started = false;
    int m_port = 0;
};
