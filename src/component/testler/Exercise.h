#pragma once

#include "platform/ScreenComponent.h"
#include "records/records.h"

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
class Exercise : public ScreenComponent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(int cevap READ cevap NOTIFY cevapChanged)
    Q_PROPERTY(int puan READ puan NOTIFY puanChanged)
public:
    static constexpr int wrong = 0;
    static constexpr int right = 1;
    static constexpr int unfinished = 2; // word builder only

    explicit Exercise(int startCevap, int puan, QObject *parent = nullptr);
    ~Exercise() override;

    int cevap() const { return m_cevap; }
    int puan() const { return m_puan; }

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
    // Every sound the exercise starts, with its address (tests watch it).
    void soundStarted(const QString &url);

protected:
    void setCevap(int c);
    void setPuan(int p);
    // Plays url once with MakeSound; an empty address plays nothing.
    void playSound(const QString &url);

private:
    int m_cevap;
    int m_puan;
};
