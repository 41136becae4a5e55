/*
 * Turns one word record into the strings its result row shows.
 */
#include "resultRender.h"

#include "platform/Texts.h"

#include <QUrl>

QString resultRender::getLabel(const qevObject &word)
{
    // Each point is worth 25, so 3 points end in "%75" and fullMark gives 100.
    return Texts::alert("SUCCESS_RATE") + QStringLiteral(" %") +
           QString::number(word.successpoint * 25);
}

QString resultRender::getIcon(const qevObject &word)
{
    if (word.img.isEmpty())
        return {};
    const QUrl url(word.img);
    // A one-letter scheme is a drive letter, as in C:/a.png, so that path becomes a file URL too.
    return url.scheme().size() > 1 ? word.img : QUrl::fromLocalFile(word.img).toString();
}

QString resultRender::getMesaj(const qevObject &word)
{
    return word.learningword;
}

QString resultRender::getDecorator(const qevObject &word)
{
    return word.successpoint == fullMark ? QStringLiteral("assets/status/medal.png")
                                         : QStringLiteral("assets/status/nomedal.png");
}
