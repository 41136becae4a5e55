#pragma once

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

} // namespace ContentPaths
