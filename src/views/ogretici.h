#pragma once

#include "platform/Controls.h"
#include "platform/View.h"
#include "records/records.h"
#include "views/TutorCards.h"
#include "views/TutorDialogs.h"
#include "views/TutorTests.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class SqLite;

// The tutor: a level's 40 words in ten parts of four sliding word cards,
// each part followed by one test of each exercise type on its four words.
// The parts passed are the level's lastpart, so a later visit resumes there.
// The view keeps the parts and the controls; its card loop, its test loop
// and its dialogs do the rest. At most one card loop or one test is under
// way; leaving cancels both.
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
    static inline const QString playIcon = QStringLiteral("icons/play");

    enum class State { Starting, Asking, Idle, Cards, Tests, Ended };

    Label *lblpart() { return &m_lblpart; }
    QObject *wrap() const { return m_wrap; }
    void setWrap(QObject *area);
    bool reportShown() const { return isPause() && m_state == State::Cards; }
    bool isPause() const { return m_cards.paused(); }

    State state() const { return m_state; }
    int part() const { return m_part; }
    int siradakiKelimeKarti() const { return m_cards.index(); }
    int sira() const { return m_tests.sira(); }
    QStringList testTurleri() const { return m_tests.due(); }
    QString secilentest() const { return m_tests.chosen(); }
    const QList<qevObject> &paket() const { return m_paket; }
    ogrenme *kelimeKarti() const { return m_cards.card(); }
    ogrenme *oncekikart() const { return m_cards.previous(); }
    Exercise *currentGame() const { return m_tests.current(); }
    bool nextCardPending() const { return m_cards.stepPending(); }
    bool nextTestPending() const { return m_tests.stepPending(); }

    Q_INVOKABLE void again_clickHandler();
    Q_INVOKABLE void clear_clickHandler();
    Q_INVOKABLE void devam_clickHandler();
    Q_INVOKABLE void btnReport_clickHandler();
    bool backKeyPressed() override;

public Q_SLOTS:
    // The pending steps; tests fire them instead of waiting.
    void tmrNextCart_timeout() { m_cards.nextStep(); }
    void tmrNextTest_timeout() { m_tests.nextStep(); }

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
    void showCard(int index);
    void onPause();
    void startTests();
    void endOfPart();
    void storeLastpart(int part);
    void cancelSteps();
    void clearArea();
    void setState(State s);
    void setPause(bool on);
    void goHome();
    void leave();
    const LevelObj &level() const;

    Label m_lblpart;
    QPointer<QObject> m_wrap;

    QList<qevObject> m_paket;
    std::optional<LevelObj> m_leveleObjem;
    std::optional<UserObj> m_user;
    std::optional<langObje> m_mainLang;
    std::optional<langObje> m_learningLang;
    int m_part = 0;
    bool m_left = false;
    State m_state = State::Starting;

    TutorCards m_cards;
    TutorTests m_tests;
    TutorDialogs m_dialogs;

    std::unique_ptr<SqLite> m_db;
};
