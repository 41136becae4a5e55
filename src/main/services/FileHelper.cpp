#include "FileHelper.h"

#include "ContentPaths.h"

#include <QDir>

FileHelper::FileHelper(const QString &baseFolder)
{
    using namespace ContentPaths;
    const QString folders[] = {mainFolder, mainFolder + u'/' + texts, mainFolder + u'/' + sounds,
                               mainFolder + u'/' + pictures, mainFolder + u'/' + topics};
    const QDir base(baseFolder);
    QDir().mkpath(baseFolder);
    for (const QString &folder : folders) {
        const QString path = base.filePath(folder);
        if (QFileInfo(path).isDir())
            continue;
        if (!base.mkdir(folder))
            return; // the series stops; the start-up notices the missing folder
    }
}

bool CreateFolder::create(const QString &relativePath) const
{
    return QDir(m_base).mkpath(relativePath);
}

bool isPlainFolderName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}
