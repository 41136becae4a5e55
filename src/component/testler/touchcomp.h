#pragma once

#include "Exercise.h"
#include "touchme.h"

#include <QList>

// Touch the picture: the asked word's sound and the four pictures of its
// group, two rows of two. cevap follows the latest touched tile; no tile is
// ever disabled.
class touchcomp : public Exercise {
    Q_OBJECT
    QML_NAMED_ELEMENT(Touchcomp)
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(QList<QObject *> ilksira READ ilksira NOTIFY built)
    Q_PROPERTY(QList<QObject *> ikincisira READ ikincisira NOTIFY built)
    Q_PROPERTY(int siksayi MEMBER siksayi CONSTANT)
public:
    explicit touchcomp(QObject *parent = nullptr);
    QString uiPath() const override { return QStringLiteral("component/testler/touchcompUi.qml"); }

    // Inputs, set before the host shows it.
    QList<qevObject> myPaket;
    int sorulacak = 0;

    int siksayi = 4;

    QList<QObject *> ilksira() const { return m_ilksira; }
    QList<QObject *> ikincisira() const { return m_ikincisira; }
    // The tiles in the order the options came.
    QList<touchme *> tiles() const { return m_tiles; }

    // A touch on a tile's picture.
    Q_INVOKABLE void kontrol(touchme *tile);

Q_SIGNALS:
    void built();

protected:
    void onCreationComplete() override;

private:
    std::optional<qevObject> m_asked;
    QList<touchme *> m_tiles;
    QList<QObject *> m_ilksira;
    QList<QObject *> m_ikincisira;
};
