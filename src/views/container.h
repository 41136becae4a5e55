#pragma once

#include "platform/Controls.h"
#include "platform/View.h"
#include "records/records.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "component/sayac.h"
#include "component/testler/Exercise.h"

class SqLite;

// The timed game: questions one after another over one level's words until
// the clock has run out. Only the first judged answer to a question scores;
// a right one raises the streak, the score, the word and the level, and the
// next question follows one second after the first right choice.
class container : public View {
    Q_OBJECT
    QML_NAMED_ELEMENT(Container)
    QML_UNCREATABLE("pushed by the navigator")
    Q_PROPERTY(Label *pano READ pano CONSTANT)
    Q_PROPERTY(bool panoVisible READ panoVisible NOTIFY panoVisibleChanged)
    Q_PROPERTY(bool announcing READ announcing NOTIFY panoVisibleChanged)
    Q_PROPERTY(QString testImage READ testImage NOTIFY questionStarted)
    Q_PROPERTY(Label *sayacsaati READ sayacsaati CONSTANT)
    Q_PROPERTY(Label *puan READ puan CONSTANT)
    // The exercise area and the clock's holder; the QML half hands them over.
    Q_PROPERTY(QObject *wrap READ wrap WRITE setWrap NOTIFY areasChanged)
    Q_PROPERTY(QObject *sayacCont READ sayacCont WRITE setSayacCont NOTIFY areasChanged)
    // The time is up: the game's content is gone from the view.
    Q_PROPERTY(bool ended READ ended NOTIFY endedChanged)
public:
    explicit container(QObject *parent = nullptr);
    ~container() override;

    static constexpr int gameSeconds = 180;
    static constexpr int delayMs = 1000;
    static constexpr int wordFullMark = 4;

    QString uiPath() const override { return QStringLiteral("views/containerUi.qml"); }

    // Set when the clock says the time is up.
    bool isPause = false;
    int dogrucevap = 0; // the streak

    Label *pano() { return &m_pano; }
    bool panoVisible() const { return m_panoVisible; }
    bool announcing() const { return m_announcing; }
    QString testImage() const { return m_testImage; }
    Label *sayacsaati() { return &m_sayacsaati; }
    Label *puan() { return &m_puan; }

    QObject *wrap() const { return m_wrap; }
    void setWrap(QObject *area);
    QObject *sayacCont() const { return m_sayacCont; }
    void setSayacCont(QObject *area);

    int toplampuan() const { return m_toplampuan; }
    int levelPoint() const { return m_levelPoint; }
    int sira() const { return m_sira; }
    QString soruType() const { return m_type; }
    const QList<qevObject> &paket() const { return m_paket; }
    Exercise *exercise() const { return m_exercise; }
    sayac *clock() const { return m_clock; }
    QTimer *zamanlayici() { return &m_zamanlayici; }
    bool left() const { return m_left; }
    bool ended() const { return m_ended; }

    // Ends the game at time up (the clock's timeUp): the record if beaten,
    // then the results.
    void sonucGoster();

    // The stop button: back to a new level home, nothing stored.
    Q_INVOKABLE void dur_clickHandler();
    bool backKeyPressed() override;

public Q_SLOTS:
    // The end of the next-question delay.
    void onTick();

Q_SIGNALS:
    void panoVisibleChanged();
    void areasChanged();
    void endedChanged();
    void questionStarted();
    // An announcement was shown and its sound started.
    void announced(const QString &text);

protected:
    void onCreationComplete() override;

private:
    // The next question read, drawn and built; no exercise when none of the
    // package's words can be asked in the drawn type, sira outside paket
    // when there is no whole package.
    struct Next {
        QList<qevObject> paket;
        int sira = 0;
        QString type;
        QPointer<Exercise> exercise;
    };

    void question();
    // Builds the next question; held, its visual stays hidden and silent
    // until shown.
    Next prepare(bool held);
    void present(Next next);
    // While the learner looks at the mark: the next question is built ahead,
    // so the delay's end only swaps it in.
    void prepareAhead();
    // A new exercise of the type for paket's word sira, its inputs set; none
    // where that word cannot be asked in that exercise.
    Exercise *makeExercise(const QString &type, const QList<qevObject> &paket, int sira);
    // Runs f once the window has drawn its next frame (at once without a window).
    void afterNextFrame(std::function<void()> f);
    void sonuc();
    void score();
    void wordUpdate();
    void levelGuncelle();
    void levelKontrol();
    void jokerKontrol(int puan);
    void testKontrol();
    void uyaribas(const QString &text);
    void removeExercise();
    void leave();

    Label m_pano;
    bool m_panoVisible = true;
    bool m_announcing = false;
    QString m_testImage;
    Label m_sayacsaati;
    Label m_puan;
    QPointer<QObject> m_wrap;
    QPointer<QObject> m_sayacCont;

    std::optional<LevelObj> m_level;
    std::optional<UserObj> m_user;
    QList<qevObject> m_paket;
    QString m_type;
    int m_sira = 0;
    bool m_cevaplandimi = false;
    bool m_delayMark = false;
    int m_levelPoint = 0;
    int m_toplampuan = 0;
    bool m_left = false;
    bool m_ended = false;

    QPointer<Exercise> m_exercise;
    std::optional<Next> m_next;
    QList<QPointer<Exercise>> m_retired; // hidden, deleted after the next frame
    QPointer<sayac> m_clock;
    QTimer m_zamanlayici;
    std::unique_ptr<SqLite> m_db;
};
