#pragma once

#include "Exercise.h"
#include "imageViewer.h"

#include <QList>
#include <QStringList>
#include <QTimer>

struct ViewData;

// Word builder: put the tiles in order, the words of the phrase ("sentence")
// or the letters of its longest word ("word"). A tile is numbered by its
// place in the answer key elemanlar; kaynak and hedef list tile numbers.
// The picture covers the top for a moment and slides out at the first tile
// tap or by itself; while it slides out the source row takes no taps.
class makeSentence : public Exercise {
    Q_OBJECT
    QML_NAMED_ELEMENT(MakeSentence)
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(bool wordMode READ wordMode NOTIFY built)
    Q_PROPERTY(QString sorulbl READ sorulbl NOTIFY built)
    Q_PROPERTY(QStringList elemanlar READ elemanlar NOTIFY built)
    Q_PROPERTY(QList<int> kaynak READ kaynak NOTIFY rowsChanged)
    Q_PROPERTY(QList<int> hedef READ hedef NOTIFY rowsChanged)
    // Style of each tile: "lblStyle" in the source row, "dogru" or "yanlis".
    Q_PROPERTY(QStringList stiller READ stiller NOTIFY rowsChanged)
    Q_PROPERTY(bool rightToLeft READ isRightToLeft NOTIFY built)
    Q_PROPERTY(QString fontFamily READ font NOTIFY built)
    Q_PROPERTY(imageViewer *imgview READ imgview CONSTANT)
    Q_PROPERTY(Picture picture READ picture NOTIFY pictureChanged)
    Q_PROPERTY(int slideInMs MEMBER slideInMs CONSTANT)
    Q_PROPERTY(int slideOutMs MEMBER slideOutMs CONSTANT)
public:
    enum Picture { Shown, SlidingOut, Removed };
    Q_ENUM(Picture)

    static constexpr int slideInMs = 1000;
    static constexpr int slideOutMs = 500;
    static constexpr int autoSlideOutMs = 5000;

    explicit makeSentence(QObject *parent = nullptr);
    QString uiPath() const override
    {
        return QStringLiteral("component/testler/makeSentenceUi.qml");
    }

    // Inputs, set before the host shows it.
    ViewData *veriler = nullptr;
    qevObject soruItem;
    int soruNo = 0; // not used here
    QString tur;    // "sentence" or "word"

    bool wordMode() const { return tur == u"word"; }
    QString sorulbl() const { return m_sorulbl; }
    QStringList elemanlar() const { return m_elemanlar; }
    QList<int> kaynak() const { return m_kaynak; }
    QList<int> hedef() const { return m_hedef; }
    QStringList stiller() const { return m_stiller; }
    bool isRightToLeft() const { return rightToLeft(m_lang); }
    QString font() const { return fontFamily(m_lang); }
    imageViewer *imgview() const { return m_imgview; }
    Picture picture() const { return m_picture; }

    // The tile texts in the right order for a phrase.
    static QStringList elements(const QString &phrase, bool wordMode);
    // False where the phrase gives no tile (a word of signs only, "?!", in
    // word mode): such a builder could never be answered, so hosts do not ask it.
    static bool answerable(const QString &phrase, const QString &tur);
    // The phrase with the first occurrence of its longest word as seven dots.
    static QString prompt(const QString &phrase);

    // A tap on tile t (wherever it is).
    Q_INVOKABLE void tileClicked(int t);

public Q_SLOTS:
    // Begins the picture's slide-out (once); the 5 s timer calls it too.
    void slideOut();
    // The slide-out is over: the picture is gone, the source row takes taps.
    void slideOutFinished();

Q_SIGNALS:
    void built();
    void rowsChanged();
    void pictureChanged();

protected:
    void onCreationComplete() override;
    void onBegin() override;

private:
    void colour();

    std::optional<langObje> m_lang;
    QString m_sorulbl;
    QStringList m_elemanlar;
    QList<int> m_kaynak;
    QList<int> m_hedef;
    QStringList m_stiller;
    imageViewer *m_imgview;
    Picture m_picture = Shown;
    QTimer m_autoSlideOut;
    QTimer m_slideOutEnd;
};
