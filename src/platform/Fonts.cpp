#include "Fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QDir dir(QStringLiteral(":/fonts"));
    for (const QString &file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}))
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) < 0)
            qWarning("fonts: cannot load %s", qPrintable(file));
    // "arabicFont" itself holds Latin, Greek and Cyrillic; the other scripts
    // come from its sister files. The shipped names are the fonts' own, so no
    // installed font can take their place.
    const QStringList scripts = {QStringLiteral("arabicFont Arabic"),
                                 QStringLiteral("arabicFont Hebrew"),
                                 QStringLiteral("arabicFont CJK JP"),
                                 QStringLiteral("arabicFont CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("arabicFont"), scripts);
    QFont::insertSubstitutions(QStringLiteral("gulim"), QStringList{QStringLiteral("arabicFont")} + scripts);
}

} // namespace Fonts
