#pragma once

#include "records/records.h"
#include "testler/GameTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class SqLite;
struct ViewData;

// Chooses what the timed game asks next: the exercise type and the word.
// Made anew for every question, so every choice sees the success points
// stored after the previous answer; it reads the package once, when made.
class TestMaker {
public:
    struct Result {
        QString soruType;       // "p", "t", "y", "f", or the code as given
        int secilen = 0;        // the asked index in paket
        QList<qevObject> paket; // the package as read
    };

    // The four exercise types that the code "r" draws from.
    static inline const QStringList TestTypes = {
        QLatin1String(GameTypes::popQuiz), QLatin1String(GameTypes::touch),
        QLatin1String(GameTypes::trueOrFalse), QLatin1String(GameTypes::wordBuilder)};

    // Reads the learner's words of the level in the view data (empty when
    // the read fails or the level has no words yet): through db, the
    // caller's open accessor, or else through one of its own.
    explicit TestMaker(const ViewData &data);
    TestMaker(SqLite &db, const ViewData &data);
    // A package given directly (tests, benchmarks).
    explicit TestMaker(QList<qevObject> paket);

    // code is the game's soruTipi: "r" draws one of TestTypes, any other
    // code (empty included) is returned unchanged as the type.
    Result sec(const QString &code) const;

    const QList<qevObject> &paket() const { return m_paket; }

    // The asked index for a drawn index d: the first word of the package
    // with fewer points than word d, else d itself.
    static int soruSec(const QList<qevObject> &paket, int d);
    // Index of the first word with fewer points than word d, or -1.
    static int dahakucuguVarmi(const QList<qevObject> &paket, int d);

private:
    QList<qevObject> m_paket;
};
