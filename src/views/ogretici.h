#pragma once

#include "component/testler/Exercise.h"
#include "component/testler/ogrenme.h"
#include "platform/Controls.h"
#include "platform/View.h"
#include "records/records.h"
#include "testler/ExerciseMaker.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class SqLite;

// The tutor: a level's 40 words in ten parts of four sliding word cards,
// each part followed by one test of each exercise type on its four words.
// The parts passed are the level's lastpart, so a later visit resumes there.
// At most one card loop or one test is under way; leaving cancels both.
class ogretici : public View {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ogretici)
    QML_UNCREATABLE("pushed by the level home")
    Q_PROPERTY(Label *lblpart READ lblpart CONSTANT)
    Q_PROPERTY(QObject *wrap READ wrap WRITE setWrap NOTIFY wrapChanged)
    Q_PROPERTY(bool reportShown READ reportShown NOTIFY pauseChanged)
    Q_PROPERTY(bool isPause READ isPause NOTIFY pauseChanged)
public:
    explicit ogretici(QObject *parent = nullptr);
    ~ogretici() override;

    static constexpr int partCount = 10;
    static constexpr int cardsPerPart = 4;
    static constexpr int nextCardMs = 500;
    static constexpr int nextTestMs = 1000;
    static inline const QString playIcon = QStringLiteral("icons/play");

    enum class State { Starting, Asking, Idle, Cards, Tests, Ended };

    // Makes the exercise of a test with its inputs set (null when it cannot
    // be made). Tests may put their own in its place.
    using TestFactory = std::function<Exercise *(const Question &)>;
    static TestFactory &testFactory();
    static Exercise *makeTest(const Question &test);

    // The word builder's mode for a learning word in the tutor.
    static QString wordBuilderMode(const QString &learningword, const langObje &learnl);

    Label *lblpart() { return &m_lblpart; }
    QObject *wrap() const { return m_wrap; }
    void setWrap(QObject *area);
    bool reportShown() const { return m_isPause && m_state == State::Cards; }
    bool isPause() const { return m_isPause; }

    State state() const { return m_state; }
    int part() const { return m_part; }
    int siradakiKelimeKarti() const { return m_siradakiKelimeKarti; }
    int sira() const { return m_sira; }
    QStringList testTurleri() const { return m_testTurleri; }
    QString secilentest() const { return m_secilentest; }
    const QList<qevObject> &paket() const { return m_paket; }
    ogrenme *kelimeKarti() const { return m_kelimeKarti; }
    ogrenme *oncekikart() const { return m_oncekikart; }
    Exercise *currentGame() const { return m_currentGame; }
    bool nextCardPending() const { return m_nextCardPending; }
    bool nextTestPending() const { return m_nextTestPending; }

    Q_INVOKABLE void again_clickHandler();
    Q_INVOKABLE void clear_clickHandler();
    Q_INVOKABLE void devam_clickHandler();
    Q_INVOKABLE void btnReport_clickHandler();
    bool backKeyPressed() override;

public Q_SLOTS:
    // The pending steps; tests fire them instead of waiting.
    void tmrNextCart_timeout();
    void tmrNextTest_timeout();

Q_SIGNALS:
    void wrapChanged();
    void pauseChanged();
    void stateChanged();

protected:
    void onCreationComplete() override;

private:
    void ask(const char *key);
    void onAnswer(bool commit);
    void beginPart();
    void showCard();
    void onCardArrived(ogrenme *card);
    void onSoundEnded(ogrenme *card);
    void onPause(ogrenme *card);
    void nextTest();
    void onTestClicked(Exercise *game);
    void endOfPart();
    void storeLastpart(int part);
    void cancelSteps();
    void clearArea();
    void setState(State s);
    void setPause(bool on);
    void goHome();
    void leave();
    bool dialogOpen() const;
    const LevelObj &level() const;

    Label m_lblpart;
    QPointer<QObject> m_wrap;

    QList<qevObject> m_paket;
    std::optional<LevelObj> m_leveleObjem;
    std::optional<UserObj> m_user;
    std::optional<langObje> m_mainLang;
    std::optional<langObje> m_learningLang;
    int m_part = 0;
    int m_siradakiKelimeKarti = 0;
    int m_sira = 0;
    QStringList m_testTurleri;
    QString m_secilentest;
    bool m_isPause = false;
    bool m_testRight = false;
    bool m_left = false;
    State m_state = State::Starting;

    QPointer<ogrenme> m_kelimeKarti;
    QPointer<ogrenme> m_oncekikart;
    QPointer<Exercise> m_currentGame;
    QTimer m_tmrNextCart;
    QTimer m_tmrNextTest;
    bool m_nextCardPending = false;
    bool m_nextTestPending = false;

    std::unique_ptr<SqLite> m_db;
};
