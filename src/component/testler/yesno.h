#pragma once

#include "Exercise.h"

#include <QList>

// True or false: the asked word's sound and the picture of the asked word
// or of one of its two neighbours. A tap disables the tapped button and
// judges it; the marks hide when the rotation effect don ends.
class yesno : public Exercise {
    Q_OBJECT
    QML_NAMED_ELEMENT(Yesno)
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(QUrl img READ img NOTIFY changed)
    Q_PROPERTY(bool btnDogruEnabled READ btnDogruEnabled NOTIFY changed)
    Q_PROPERTY(bool btnYanlisEnabled READ btnYanlisEnabled NOTIFY changed)
    // "" (untouched), "Green" or "Red".
    Q_PROPERTY(QString btnDogruColor READ btnDogruColor NOTIFY changed)
    Q_PROPERTY(QString btnYanlisColor READ btnYanlisColor NOTIFY changed)
    Q_PROPERTY(QString brdColor READ brdColor NOTIFY changed)
    Q_PROPERTY(bool imgtrueVisible READ imgtrueVisible NOTIFY changed)
    Q_PROPERTY(bool imgwrongVisible READ imgwrongVisible NOTIFY changed)
public:
    explicit yesno(QObject *parent = nullptr);
    QString uiPath() const override { return QStringLiteral("component/testler/yesnoUi.qml"); }

    // Inputs, set before the host shows it.
    QList<qevObject> Paket;
    int soruNo = 0;

    // The shown entry's index in Paket (-1 before the start).
    int verilenIndex() const { return m_verilen; }
    bool sonuc() const { return m_verilen >= 0 && m_verilen == soruNo; }

    QUrl img() const { return m_img; }
    bool btnDogruEnabled() const { return m_dogruEnabled; }
    bool btnYanlisEnabled() const { return m_yanlisEnabled; }
    QString btnDogruColor() const { return m_dogruColor; }
    QString btnYanlisColor() const { return m_yanlisColor; }
    QString brdColor() const { return m_brdColor; }
    bool imgtrueVisible() const { return m_true; }
    bool imgwrongVisible() const { return m_wrong; }

    Q_INVOKABLE void btnDogru_clickHandler();
    Q_INVOKABLE void btnYanlis_clickHandler();
    // End of the rotation effect: both marks hide.
    Q_INVOKABLE void don_effectEnd();

Q_SIGNALS:
    void changed();

protected:
    void onCreationComplete() override;

private:
    bool started() const { return m_verilen >= 0; }
    void mark(bool isRight);

    int m_verilen = -1;
    QUrl m_img;
    bool m_dogruEnabled = true;
    bool m_yanlisEnabled = true;
    QString m_dogruColor;
    QString m_yanlisColor;
    QString m_brdColor;
    bool m_true = false;
    bool m_wrong = false;
};
