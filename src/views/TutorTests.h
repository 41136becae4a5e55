#pragma once

#include "component/testler/Exercise.h"
#include "records/records.h"
#include "views/TutorStep.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class View;

// The tutor's test loop: after a part's cards, one test of each exercise type
// on the part's words in turn, the types in random order. A test stays until
// it is answered right, as many tries as that takes; the next one follows
// 1000 ms later. The tests are the tutor's children, shown in its area.
class TutorTests : public QObject {
    Q_OBJECT
public:
    static constexpr int nextTestMs = 1000;

    // area is the tutor's card area, as its visual hands it over.
    TutorTests(View *tutor, const QPointer<QObject> &area);

    void setWords(const QList<qevObject> &paket, const langObje &learningLang);

    // All four types are due again, the first test on the word at first.
    void begin(int first);
    // Shows the next due test; with none due, the part is passed.
    void next();
    // The pending step does nothing.
    void cancel();
    // The tutor was left: nothing of the loop runs on.
    void leave();
    // The test leaves the card area.
    void clear();

    // The word builder's mode for a learning word in the tutor.
    static QString wordBuilderMode(const QString &learningword, const langObje &learnl);

    int sira() const { return m_sira; }
    QStringList due() const { return m_due; }
    QString chosen() const { return m_chosen; }
    Exercise *current() const { return m_current; }
    bool stepPending() const { return m_step.pending(); }

public Q_SLOTS:
    // The pending step to the next test.
    void nextStep();

Q_SIGNALS:
    // The four tests of the part were passed.
    void passed();

private:
    void onClicked(Exercise *game);

    View *m_tutor;
    const QPointer<QObject> &m_area;
    QList<qevObject> m_paket;
    langObje m_learningLang;
    int m_sira = 0;
    QStringList m_due;
    QString m_chosen;
    bool m_right = false;
    QPointer<Exercise> m_current;
    TutorStep m_step{nextTestMs};
};
