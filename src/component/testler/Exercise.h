#pragma once

#include "platform/ScreenComponent.h"
#include "records/records.h"

#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One question of any of the four exercise types. The host makes a new one
// per question, sets its inputs (the subclass's public fields) and only then
// shows it. The exercise answers through cevap and puan alone; every press
// inside it reaches the host as clicked() after its own handling, so cevap is
// current when the host reads it. It never advances or removes itself.
//
// A host typically does, for each click: MakeSound::stopAll(), then reads
// cevap (and puan). A feedback sound the exercise started on that press is
// still loading then, so it is not stopped.
//
// A host that builds the next question ahead of its turn holds the exercise
// before showing it: it is built, but silent and still (no sound, no
// animation, no timer) until release(), when it begins as a new one would.
class Exercise : public ScreenComponent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(int cevap READ cevap NOTIFY cevapChanged)
    Q_PROPERTY(int puan READ puan NOTIFY puanChanged)
    Q_PROPERTY(bool held READ held NOTIFY heldChanged)
public:
    static constexpr int wrong = 0;
    static constexpr int right = 1;
    static constexpr int unfinished = 2; // word builder only

    explicit Exercise(int startCevap, int puan, QObject *parent = nullptr);
    ~Exercise() override;

    int cevap() const { return m_cevap; }
    int puan() const { return m_puan; }

    // Before the host shows it: it waits for release() to begin.
    void hold() { m_held = true; }
    void release();
    bool held() const { return m_held; }

    // The script rule of the learning language in use: right to left for
    // Arabic ("arb") and Hebrew ("hb"); the font "gulim" for Korean ("kr"),
    // "arabicFont" for every other language.
    static bool rightToLeft(const std::optional<langObje> &lang);
    static QString fontFamily(const std::optional<langObje> &lang);

    // A word's picture (a plain file path in the package) as QML loads it.
    static QUrl pictureUrl(const QString &path);

Q_SIGNALS:
    void cevapChanged();
    void puanChanged();
    void heldChanged();
    // Every sound the exercise starts, with its address (tests watch it).
    void soundStarted(const QString &url);

protected:
    void setCevap(int c);
    void setPuan(int p);
    // Plays url once with MakeSound (once begun); an empty address plays
    // nothing.
    void playSound(const QString &url);
    // The exercise is on screen and running: after creation complete, or
    // at release when held.
    virtual void onBegin() {}

private:
    void begin();

    int m_cevap;
    int m_puan;
    bool m_held = false;
    bool m_begun = false;
    QStringList m_heldSounds;
};
