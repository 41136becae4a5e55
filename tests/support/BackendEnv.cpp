#include "BackendEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString loadBackendEnv(const QString &envFile)
{
    QFile env(envFile);
    if (!env.open(QIODevice::ReadOnly))
        return {};
    while (!env.atEnd()) {
        const QByteArray line = env.readLine().trimmed();
        const qsizetype eq = line.indexOf('=');
        if (line.startsWith("TOLVINAR_BACKEND_") && eq > 0)
            qputenv(line.left(eq).constData(), line.mid(eq + 1));
    }
    QFile key(QFileInfo(envFile).dir().filePath(QStringLiteral("master.key")));
    if (!key.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(key.readAll().trimmed());
}
