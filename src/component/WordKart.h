#pragma once

#include "platform/PopUp.h"
#include "platform/View.h"
#include "records/records.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct ViewData;

// One word of the level, large: its picture and its written form. The
// learner hears it and flips between the word and its translation.
class WordKart : public PopUp {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the result list")
    Q_PROPERTY(QString imaj READ imaj NOTIFY wordChanged)
    Q_PROPERTY(QString txt READ txt NOTIFY textChanged)
    Q_PROPERTY(QString txtStyle READ txtStyle NOTIFY textChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY textChanged)
    Q_PROPERTY(bool trans READ trans NOTIFY textChanged)
    // Accessible names of the picture buttons.
public:
    explicit WordKart(QObject *opener = nullptr);
    ~WordKart() override;

    ViewData *veriler = nullptr; // set by the opener before show

    void show(const qevObject &word);
    QString uiPath() const override { return QStringLiteral("component/WordKartUi.qml"); }

    const qevObject &word() const { return m_word; }
    QString imaj() const { return m_imaj; }
    QString txt() const { return m_txt; }
    QString txtStyle() const { return m_style; }
    QString fontFamily() const { return m_font; }
    bool trans() const { return m_trans; }

    // The size style of a learning word, by its number of characters.
    static QString styleFor(const QString &learningword);
    // The family that writes a language: Korean has its own.
    static QString fontFor(const std::optional<langObje> &lang);

    Q_INVOKABLE void txt_clickHandler();
    Q_INVOKABLE void translateit_clickHandler();
    Q_INVOKABLE void imaj_clickHandler();
    Q_INVOKABLE void playagain_clickHandler();
    Q_INVOKABLE void kapat_clickHandler();
    void backKeyPressed() override { kapat_clickHandler(); }

Q_SIGNALS:
    void wordChanged();
    void textChanged();

protected:
    qreal dimming() const override { return 0.3; }
    qreal widthFraction() const override { return 0.8; }
    qreal heightFraction() const override { return 0.8; }
    void onCreationComplete() override;

private:
    void switchText();
    void play();

    qevObject m_word;
    std::optional<langObje> m_learnl;
    std::optional<langObje> m_mainl;
    QString m_imaj;
    QString m_txt;
    QString m_style;
    QString m_font;
    bool m_trans = true;
};
