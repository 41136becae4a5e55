/*
 * Builds the body in one pass: the entries "a b" and "c@d" give yabanci=a%20b@c%EF%BC%A0d, and an
 * empty list gives the bare prefix.
 */
#include "LevelText.h"

#include <QUrl>

namespace content {

QByteArray levelText(const QStringList &entries)
{
    QByteArrayList encoded;
    for (QString e : entries)
        encoded.append(QUrl::toPercentEncoding(e.replace(u'@', QChar(0xFF20))));
    return QByteArrayLiteral("yabanci=") + encoded.join('@');
}

} // namespace content
