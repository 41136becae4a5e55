#pragma once

#include <QFileInfo>
#include <QLatin1String>
#include <QString>
#include <QStringList>

// The layout of the downloaded content, the one place that names its
// folders. The same names stand below the content folder (mainFile /
// mainFolder) and below "mobile/" on the content server.
namespace ContentPaths {

inline constexpr QLatin1String sounds("sesler");
inline constexpr QLatin1String pictures("resimler");
inline constexpr QLatin1String texts("textler");
inline constexpr QLatin1String topics("konular");

// Relative to the content folder.
inline QString soundFolder(const QString &learningHam)
{
    return sounds + u'/' + learningHam;
}
inline QString soundFolder(const QString &learningHam, int levelNo)
{
    return soundFolder(learningHam) + u'/' + QString::number(levelNo);
}
inline QString pictureFolder(int levelNo)
{
    return pictures + u'/' + QString::number(levelNo);
}
inline QString textFolder(const QString &ham)
{
    return texts + u'/' + ham;
}

// The four folders a level needs below `content`, in the order of its
// packages: its sounds, its pictures, the main and the learning language's
// texts.
inline QStringList levelFolders(const QString &content, const QString &learningHam,
                                const QString &mainHam, int levelNo)
{
    return {content + u'/' + soundFolder(learningHam, levelNo),
            content + u'/' + pictureFolder(levelNo), content + u'/' + textFolder(mainHam),
            content + u'/' + textFolder(learningHam)};
}

// Whether folder `index` of levelFolders() serves the level: the sounds and
// the pictures are there as folders; a language's texts only when they hold
// the level's file and it is not empty (a damaged package leaves empty ones).
inline bool levelFolderPresent(const QString &folder, int index, int levelNo)
{
    if (index < 2)
        return QFileInfo(folder).isDir();
    const QFileInfo text(folder + u'/' + QString::number(levelNo) + QStringLiteral(".txt"));
    return text.isFile() && text.size() > 0;
}

} // namespace ContentPaths
