#pragma once

#include "Exercise.h"

#include <QList>
#include <QStringList>

struct ViewData;

// Pop quiz: the asked word's picture and sound, and the four learning words
// of its group one under another. cevap follows the option the pointer
// entered last (a touch enters first); a touched option is disabled and
// styled right or wrong.
class PopQuiz : public Exercise {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(QUrl img READ img NOTIFY built)
    Q_PROPERTY(QStringList optionTexts READ optionTexts NOTIFY built)
    Q_PROPERTY(QStringList optionStyles READ optionStyles NOTIFY optionsChanged)
    Q_PROPERTY(QList<bool> optionEnabled READ optionEnabled NOTIFY optionsChanged)
    Q_PROPERTY(bool rightToLeft READ isRightToLeft NOTIFY built)
    Q_PROPERTY(QString fontFamily READ font NOTIFY built)
public:
    explicit PopQuiz(QObject *parent = nullptr);
    QString uiPath() const override { return QStringLiteral("component/testler/PopQuizUi.qml"); }

    // Inputs, set before the host shows it.
    QList<qevObject> Paket;
    int soruNo = 0;
    ViewData *veriler = nullptr;

    std::optional<langObje> langobj;

    QUrl img() const { return m_img; }
    QStringList optionTexts() const { return m_texts; }
    QStringList optionStyles() const { return m_styles; }
    QList<bool> optionEnabled() const { return m_enabled; }
    bool isRightToLeft() const { return rightToLeft(langobj); }
    QString font() const { return fontFamily(langobj); }

    // The size style of an option text by its UTF-16 length.
    static QString setFontSize(const QString &text);

    // The pointer entered option i (mouse or touch).
    Q_INVOKABLE void sbelirle(int i);
    // A touch on option i: it enters the option first; a disabled option
    // then does nothing more.
    Q_INVOKABLE void kontrolet(int i);

Q_SIGNALS:
    void built();
    void optionsChanged();

protected:
    void onCreationComplete() override;

private:
    void makeTest();

    std::optional<qevObject> m_asked;
    QUrl m_img;
    QStringList m_texts;
    QStringList m_styles;
    QList<bool> m_enabled;
};
