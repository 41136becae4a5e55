#pragma once

#include "component/testler/Exercise.h"
#include "testler/ExerciseMaker.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

// Stands for an exercise of any type in the tutor: keeps what the tutor
// handed it and answers as the test tells it to.
class TutorTestExercise : public Exercise {
    Q_OBJECT
    Q_PROPERTY(QVariantMap test READ testMap CONSTANT)
public:
    TutorTestExercise(const Question &t, QObject *parent)
        : Exercise(t.type == QLatin1String("f") ? unfinished : wrong, 0, parent), test(t)
    {
    }
    QString uiPath() const override { return QStringLiteral("tests/TutorTestExerciseUi.qml"); }

    // A press inside the exercise that leaves cevap at value.
    void tap(int value)
    {
        setCevap(value);
        pressed();
    }

    Question test;
    QVariantMap testMap() const
    {
        return {{QStringLiteral("type"), test.type}, {QStringLiteral("sira"), test.sira}};
    }

    // Every exercise the tutor made, in order.
    static QList<QPointer<TutorTestExercise>> &made()
    {
        static QList<QPointer<TutorTestExercise>> list;
        return list;
    }
    // What the tutor handed each of them, kept after they are gone.
    static QList<Question> &asked()
    {
        static QList<Question> list;
        return list;
    }
    static void install()
    {
        made().clear();
        asked().clear();
        exerciseMaker() = [](const Question &t, QObject *parent) -> Exercise * {
            auto *e = new TutorTestExercise(t, parent);
            made().append(e);
            asked().append(t);
            return e;
        };
    }
};
