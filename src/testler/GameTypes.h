#pragma once

#include <QString>

#include <span>

// The game codes, stored as a level's activegame and handed to the games in
// ViewData soruTipi, and everything the level home, the timed game and the
// tutor know about each of them: this is the only place they are written.
namespace GameTypes {
inline constexpr char tutor[] = "o";
inline constexpr char touch[] = "t";
inline constexpr char popQuiz[] = "p";
inline constexpr char trueOrFalse[] = "y";
inline constexpr char wordBuilder[] = "f";
inline constexpr char genius[] = "r"; // one of the four exercise types at random, per question

struct GameType {
    const char *code;
    const char *button;   // the level home's control
    const char *label;    // "buttons" key of the button's text
    const char *title;    // "alerts" key the game shows over the exercise; null: no exercise type
    const char *picture;  // shipped picture: the button's icon, the game's type picture
    int unlockPoints;     // the level points from which the level home opens it
    const char *unlocked; // "alerts" key the game announces at exactly those points
};

// In the level home's screen order.
std::span<const GameType> all();
// The row of a code; null for any other text.
const GameType *find(const QString &code);
// The exercise the timed game plays for a type: that type's row for the four
// exercise types, the touch exercise's for every other code.
const GameType &exercise(const QString &type);
// The game that opens at exactly these level points; null at other points.
const GameType *unlockedAt(int points);
} // namespace GameTypes
