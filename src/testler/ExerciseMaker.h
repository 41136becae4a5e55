#pragma once

#include "records/records.h"

#include <QList>
#include <QString>

#include <functional>

class Exercise;
class QObject;
struct ViewData;

// One question: an exercise type on the word at sira of the package.
struct Question {
    QString type; // "t", "p", "y" or "f"; every other code plays the touch exercise
    QList<qevObject> paket;
    int sira = 0;
    ViewData *veriler = nullptr; // the pop quiz and the word builder read it
    QString tur;                 // the word builder's mode: "word" or "sentence"
};

// The exercise of a question with its inputs set, for the timed game and the
// tutor alike; null where the word cannot be asked in that type (an index
// outside the package, a word builder with no tile to place).
Exercise *makeExercise(const Question &question, QObject *parent);

// What the timed game and the tutor make their exercises with: makeExercise,
// unless a test has put its own stand-ins in its place.
using ExerciseMaker = std::function<Exercise *(const Question &, QObject *parent)>;
ExerciseMaker &exerciseMaker();

// The word builder's mode for a learning word: "word" for a single piece; a
// phrase of several is built as a word or as a sentence with equal chance.
QString wordBuilderMode(const QString &learningword);
