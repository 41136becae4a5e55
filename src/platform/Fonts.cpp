#include "Fonts.h"

#include <QFont>
#include <QStringList>

namespace Fonts {

void install()
{
    // Latin, Greek and Cyrillic first, then the scripts it lacks.
    QFont::insertSubstitutions(QStringLiteral("arabicFont"),
                               {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
                                QStringLiteral("Noto Sans Hebrew"),
                                QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("gulim"),
                               {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Sans")});
}

} // namespace Fonts
