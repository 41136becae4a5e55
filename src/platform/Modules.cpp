#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace Modules {

QObject *load(const QString &fileName, const QString &buildPath)
{
    QStringList candidates;
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo::exists(beside))
        candidates << beside;
    if (!candidates.contains(buildPath))
        candidates << buildPath;
    QStringList errors;
    for (const QString &path : std::as_const(candidates)) {
        // Never deleted: a loader's end would not unload the module anyway,
        // and its instance lives as long as the program.
        auto *loader = new QPluginLoader(path);
        if (QObject *instance = loader->instance())
            return instance;
        errors << loader->errorString();
        delete loader;
    }
    qWarning("module %s cannot be loaded: %s", qPrintable(fileName),
             qPrintable(errors.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace Modules
