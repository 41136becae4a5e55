#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Points this process at the room server that the "chat" fixture started:
// sets the TOLVINAR_CHAT_* variables from the env file its start script wrote.
inline bool loadChatEnv(const QString &envFile)
{
    QFile env(envFile);
    if (!env.open(QIODevice::ReadOnly))
        return false;
    bool any = false;
    while (!env.atEnd()) {
        const QByteArray line = env.readLine().trimmed();
        const qsizetype eq = line.indexOf('=');
        if (line.startsWith("TOLVINAR_CHAT_") && eq > 0) {
            qputenv(line.left(eq).constData(), line.mid(eq + 1));
            any = true;
        }
    }
    return any;
}
