#pragma once

#include "platform/ScreenComponent.h"
#include "records/records.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The tutor's card of one word: its picture and learning word, a pause
// button whose press the tutor handles, play again and translate. The tutor
// makes one per word shown, sets the inputs, slides it in and out and drops it.
class ogrenme : public ScreenComponent {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ogrenme)
    QML_UNCREATABLE("made by the tutor")
    Q_PROPERTY(QUrl imaj READ imaj NOTIFY filled)
    Q_PROPERTY(QString txt READ txt NOTIFY txtChanged)
    Q_PROPERTY(QString txtStyle READ txtStyle NOTIFY filled)
    // Set by the tutor: play again and translate are offered while it is paused.
    Q_PROPERTY(bool optionsShown READ optionsShown NOTIFY optionsShownChanged)
    // The pause button's picture: "icons/pause", or the tutor's playIcon.
    Q_PROPERTY(QString pauseIcon READ pauseIcon NOTIFY pauseIconChanged)
public:
    explicit ogrenme(QObject *parent = nullptr);
    ~ogrenme() override;

    QString uiPath() const override { return QStringLiteral("component/testler/ogrenmeUi.qml"); }

    // Inputs, set before the card is added.
    qevObject item;
    langObje learningLang;
    langObje mainLang;

    // The size style of the word label for a learning word.
    static QString sizeStyleFor(const QString &learningword);

    QUrl imaj() const { return m_imaj; }
    QString txt() const { return m_txt; }
    QString txtStyle() const { return m_txtStyle; }
    bool trans() const { return m_trans; }
    bool optionsShown() const { return m_optionsShown; }
    void setOptionsShown(bool shown);
    QString pauseIcon() const { return m_pauseIcon; }
    void setPauseIcon(const QString &icon);

    // Moves of the card, played by the QML half; moveEnded() reports the end.
    void slideIn();
    void slideOut();
    Q_INVOKABLE void moveEnded();

    Q_INVOKABLE void btnPause_clickHandler();
    Q_INVOKABLE void playagain_clickHandler();
    Q_INVOKABLE void translateit_clickHandler();

Q_SIGNALS:
    void filled();
    void txtChanged();
    void optionsShownChanged();
    void pauseIconChanged();
    void btnPauseClicked();
    // To the QML half: play the move in (from the area's right) or out (to its left).
    void slide(bool inward);
    void slidInEnded();
    void slidOutEnded();

protected:
    void onCreationComplete() override;

private:
    enum class Move { None, In, Out };
    Move m_move = Move::None;
    QUrl m_imaj;
    QString m_txt;
    QString m_txtStyle;
    bool m_trans = true;
    bool m_optionsShown = false;
    QString m_pauseIcon = QStringLiteral("icons/pause");
};
