#pragma once

#include "platform/ScreenComponent.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The clock of the timed game: one tick a second for sure seconds, a time
// bar that narrows on every tick, and at the last tick the signal that the
// time is up, which its game connects to. It has no pause and no restart.
class sayac : public ScreenComponent {
    Q_OBJECT
    QML_NAMED_ELEMENT(Sayac)
    QML_UNCREATABLE("made by the timed game")
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(qreal prgbar READ prgbar NOTIFY ticked)
    Q_PROPERTY(int remaining READ remaining NOTIFY ticked)
public:
    explicit sayac(QObject *parent = nullptr);
    ~sayac() override;

    static constexpr int tickMs = 1000;
    static constexpr int maxTicks = 1000;

    QString uiPath() const override { return QStringLiteral("component/sayacUi.qml"); }

    // Length of the game in seconds. The game sets its own; tests may set a
    // shorter one to end a game quickly.
    int sure = 10;
    QTimer *const tmr;

    int ticks() const { return m_ticks; }
    int remaining() const { return sure - m_ticks; }
    qreal width() const { return m_width; }
    void setWidth(qreal w);
    // Width of the time bar: the clock's width less one share per tick.
    qreal prgbar() const;

public Q_SLOTS:
    void tick();

Q_SIGNALS:
    void ticked();
    void widthChanged();
    // On every tick, after the count went up: the seconds left.
    void counted(int remaining);
    // Once, at the last tick, after the timer stopped.
    void timeUp();

protected:
    void onCreationComplete() override;

private:
    int m_ticks = 0;
    qreal m_width = 0;
};
