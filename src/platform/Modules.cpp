#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace Modules {

QObject *load(const QString &fileName)
{
    QStringList folders{QCoreApplication::applicationDirPath()};
    folders << QCoreApplication::libraryPaths();
    folders.removeDuplicates();
    QStringList candidates;
    for (const QString &folder : std::as_const(folders)) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path))
            candidates << path;
    }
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
    if (errors.isEmpty())
        errors << QStringLiteral("not found in %1").arg(folders.join(QStringLiteral(", ")));
    qWarning("module %s cannot be loaded: %s", qPrintable(fileName),
             qPrintable(errors.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace Modules
