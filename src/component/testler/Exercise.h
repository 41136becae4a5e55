#pragma once

#include "platform/ScreenComponent.h"

#include <QtQml/qqmlregistration.h>

// One question of any of the four exercise types. The host makes a new one
// per question, sets its inputs (the subclass's public fields) and only then
// shows it. The exercise answers through cevap and puan alone; every press
// inside it reaches the host as clicked() after its own handling, so cevap is
// current when the host reads it. It never advances or removes itself.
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

Q_SIGNALS:
    void cevapChanged();
    void puanChanged();

protected:
    void setCevap(int c);
    void setPuan(int p);

private:
    int m_cevap;
    int m_puan;
};
