#include "FileHelper.h"

#include <QDir>

FileHelper::FileHelper(const QString &baseFolder)
{
    static const char *const folders[] = {"tavomobile", "tavomobile/textler", "tavomobile/sesler",
                                          "tavomobile/resimler", "tavomobile/konular"};
    const QDir base(baseFolder);
    QDir().mkpath(baseFolder);
    for (const char *folder : folders) {
        const QString path = base.filePath(QString::fromLatin1(folder));
        if (QFileInfo(path).isDir())
            continue;
        if (!base.mkdir(QString::fromLatin1(folder)))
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
