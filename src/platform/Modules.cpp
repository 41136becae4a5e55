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
        // The loader's end leaves the module loaded, and its instance is held
        // by the module itself for the program's life; keeping the loader
        // would only show as a leak to the leak checker.
        QPluginLoader loader(path);
        if (QObject *instance = loader.instance())
            return instance;
        errors << loader.errorString();
    }
    qWarning("module %s cannot be loaded: %s", qPrintable(fileName),
             qPrintable(errors.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace Modules
