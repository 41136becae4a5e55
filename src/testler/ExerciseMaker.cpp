/*
 * Builds the exercise object for a question: the index is checked, the type code picks the class,
 * and its public fields are filled before it is returned. Callers reach this through the
 * replaceable function that exerciseMaker() holds.
 */
#include "testler/ExerciseMaker.h"

#include "component/testler/PopQuiz.h"
#include "component/testler/makeSentence.h"
#include "component/testler/touchcomp.h"
#include "component/testler/yesno.h"
#include "main/helper/Math_Helper.h"
#include "testler/GameTypes.h"

Exercise *makeExercise(const Question &q, QObject *parent)
{
    // Comes first because the word builder branch reads paket.at(sira); an empty package fails
    // here for every index.
    if (q.sira < 0 || q.sira >= q.paket.size())
        return nullptr;
    if (q.type == QLatin1String(GameTypes::popQuiz)) {
        auto *e = new PopQuiz(parent);
        e->soruNo = q.sira;
        e->veriler = q.veriler;
        e->Paket = q.paket;
        return e;
    }
    if (q.type == QLatin1String(GameTypes::trueOrFalse)) {
        auto *e = new yesno(parent);
        e->Paket = q.paket;
        e->soruNo = q.sira;
        return e;
    }
    if (q.type == QLatin1String(GameTypes::wordBuilder)) {
        const qevObject &word = q.paket.at(q.sira);
        // Tested before the exercise is created, so a refusal leaves no object behind on the
        // parent.
        if (!makeSentence::answerable(word.learningword, q.tur))
            return nullptr;
        auto *e = new makeSentence(parent);
        e->veriler = q.veriler;
        e->soruItem = word;
        e->soruNo = q.sira;
        e->tur = q.tur;
        return e;
    }
    auto *e = new touchcomp(parent);
    e->myPaket = q.paket;
    e->sorulacak = q.sira;
    return e;
}

ExerciseMaker &exerciseMaker()
{
    // One object for the whole process, returned by reference: assigning to it changes the maker
    // for every later caller.
    static ExerciseMaker maker = &makeExercise;
    return maker;
}

QString wordBuilderMode(const QString &learningword)
{
    if (!learningword.contains(u' '))
        return QStringLiteral("word");
    return Math_Helper::randomIntRange(0, 1) == 0 ? QStringLiteral("sentence")
                                                  : QStringLiteral("word");
}
