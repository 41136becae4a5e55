/*
 * Works out a level row's text and picture paths from the level record alone, in static functions
 * that LevelRowItem calls without making a lessonRender.
 */
#include "lessonRender.h"

#include "platform/Device.h"

#include <algorithm>

lessonRender::lessonRender() : m_iconSize(iconSizeFor(Device::screenDensity())) {}

QString lessonRender::getLabel(const LevelObj &level)
{
    // The full mark comes first and the points are capped at it: level 3 with 200 points ends in
    // "160/160", with 45 in "160/45".
    return QStringLiteral("Level:") + QString::number(level.levelno) + QStringLiteral("   ") +
           QString::number(LevelObj::fullMark) + u'/' +
           QString::number(std::min(level.levelpoint, LevelObj::fullMark));
}

QString lessonRender::getIcon(const LevelObj &level)
{
    return level.isopen != 0 ? QStringLiteral("assets/status/unlocked.png")
                             : QStringLiteral("assets/status/locked.png");
}

QString lessonRender::getMesaj(const LevelObj &level)
{
    return showsTitle() ? level.title : QString();
}

bool lessonRender::showsTitle()
{
    return Device::languageCode() == QStringLiteral("tr");
}

QString lessonRender::getDecorator(const LevelObj &level)
{
    return level.levelpoint >= LevelObj::fullMark ? QStringLiteral("assets/status/cup.png")
                                                  : QStringLiteral("assets/status/nocup.png");
}

int lessonRender::iconSizeFor(qreal dotsPerInch)
{
    // Bounds are tested from the highest down: 320 gives 128, 319 gives 64, 239 gives 48.
    if (dotsPerInch >= 320)
        return 128;
    if (dotsPerInch >= 240)
        return 64;
    return 48;
}
