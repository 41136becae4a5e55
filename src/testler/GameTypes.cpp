/*
 * Holds the fixed table of games and searches it by code or by unlock points. Results point into
 * that static table, so they stay valid for the whole run and must not be deleted.
 */
#include "testler/GameTypes.h"

#include <algorithm>

namespace GameTypes {
namespace {
// A null title keeps a row from being returned by exercise(), a null unlocked keeps it out of
// unlockedAt().
constexpr GameType kGames[] = {
    {tutor, "btnreview", "GAME_TUTOR", nullptr, "icons/tutor", 0, nullptr},
    {touch, "btnTouch", "GAME_TOUCH", "PHOTO_TOUCH", "PhotoHunt", 0, nullptr},
    {popQuiz, "btnPopQuiz", "GAME_POPQUIZ", "POP_QUIZ", "TagIt", 35, "POP_QUIZ_OPENED"},
    {trueOrFalse, "btntrueorfalse", "GAME_TRUEORFALSE", "YES_OR_NO", "TrueFalse", 70,
     "YES_OR_NO_OPENED"},
    {wordBuilder, "btnwordbuilder", "GAME_WORDBUILDER", "WORD_PUZZLE", "WordPuzzle", 105,
     "WORD_PUZZLE_OPENED"},
    {genius, "btngenius", "GAME_GENIUS", nullptr, "icons/genius", 140, "GENIUS_GAME_OPENED"},
};
} // namespace

std::span<const GameType> all()
{
    return kGames;
}

const GameType *find(const QString &code)
{
    const auto *it = std::find_if(std::begin(kGames), std::end(kGames),
                                  [&](const GameType &g) { return code == QLatin1String(g.code); });
    return it == std::end(kGames) ? nullptr : it;
}

const GameType &exercise(const QString &type)
{
    const GameType *game = find(type);
    // "o" and "r" have rows but no title, so they fall back to touch. The dereference relies on
    // the touch row being in the table.
    return game && game->title ? *game : *find(QLatin1String(touch));
}

const GameType *unlockedAt(int points)
{
    const auto *it = std::find_if(std::begin(kGames), std::end(kGames), [&](const GameType &g) {
        // Thresholds match exactly: 35 finds the pop quiz, 36 finds nothing.
        return g.unlocked && g.unlockPoints == points;
    });
    return it == std::end(kGames) ? nullptr : it;
}
} // namespace GameTypes
