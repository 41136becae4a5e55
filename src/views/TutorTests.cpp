#include "views/TutorTests.h"

#include "component/testler/Exercise.h"
#include "main/helper/Math_Helper.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "platform/View.h"
#include "testler/ExerciseMaker.h"
#include "testler/GameTypes.h"

namespace {
// The exercise types due when a part's tests begin.
const QStringList kAllTypes = {
    QLatin1String(GameTypes::touch), QLatin1String(GameTypes::trueOrFalse),
    QLatin1String(GameTypes::popQuiz), QLatin1String(GameTypes::wordBuilder)};
} // namespace

TutorTests::TutorTests(View *tutor, const QPointer<QObject> &area) : m_tutor(tutor), m_area(area)
{
    connect(m_step.timer(), &QTimer::timeout, this, &TutorTests::nextStep);
}

void TutorTests::setWords(const QList<qevObject> &paket, const langObje &learningLang)
{
    m_paket = paket;
    m_learningLang = learningLang;
}

QString TutorTests::wordBuilderMode(const QString &learningword, const langObje &learnl)
{
    // Korean is always built as a sentence, also a single word.
    if (learnl.sortlang == QLatin1String("kr"))
        return QStringLiteral("sentence");
    return ::wordBuilderMode(learningword);
}

void TutorTests::begin(int first)
{
    m_sira = first;
    m_due = kAllTypes;
    m_chosen.clear();
}

void TutorTests::next()
{
    if (m_step.left())
        return;
    clear();
    if (m_due.isEmpty()) {
        Q_EMIT passed();
        return;
    }
    const int index = int(Math_Helper::randomNumberRange(0, m_due.size() - 1));
    m_chosen = m_due.at(index);
    m_right = false;

    const bool builder = m_chosen == QLatin1String(GameTypes::wordBuilder);
    const Question test{
        .type = m_chosen,
        .paket = m_paket,
        .sira = m_sira,
        .veriler = m_tutor->data,
        .tur =
            builder ? wordBuilderMode(m_paket.at(m_sira).learningword, m_learningLang) : QString()};
    Exercise *game = exerciseMaker()(test, m_tutor);
    if (!game) {
        // A test that cannot be made must not hold the learner: count it as done.
        qWarning("tutor: no exercise of type %s", qPrintable(m_chosen));
        m_due.removeOne(m_chosen);
        ++m_sira;
        next();
        return;
    }
    m_current = game;
    connect(game, &Exercise::clicked, this, [this, game] { onClicked(game); });
    m_tutor->navigator()->host()->showComponent(game, m_area);
}

void TutorTests::onClicked(Exercise *game)
{
    if (m_step.left() || game != m_current)
        return;
    MakeSound::stopAll();
    m_due.removeOne(m_chosen); // no longer due from the first click on
    if (m_right || game->cevap() != Exercise::right)
        return; // another try, as many as it takes; or the step is already due
    m_right = true;
    ++m_sira;
    m_step.start();
}

void TutorTests::nextStep()
{
    if (!m_step.take())
        return;
    next();
}

void TutorTests::cancel()
{
    m_step.cancel();
}

void TutorTests::leave()
{
    m_step.leave();
}

void TutorTests::clear()
{
    UiObject::dispose(m_current);
}
