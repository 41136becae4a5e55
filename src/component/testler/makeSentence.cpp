/*
 * Runs a tile-ordering exercise. elements() makes the answer key, and tiles are handled as indexes
 * into that key, moved by tileClicked between the source and target rows. onCreationComplete
 * builds the key, the rows and the styles, onBegin starts the picture's timer, and the order is
 * judged once the source row is empty. The picture goes from Shown through SlidingOut to Removed
 * and never back.
 */
#include "makeSentence.h"

#include "main/helper/diziHelper.h"
#include "main/helper/str_Helper.h"
#include "records/ViewData.h"

#include <QTextBoundaryFinder>

namespace {
const QString lblStyle = QStringLiteral("lblStyle");
const QString dogru = QStringLiteral("dogru");
const QString yanlis = QStringLiteral("yanlis");
const QString dots = QStringLiteral(".......");

QStringList words(const QString &phrase)
{
    // Single spaces: two in a row give an empty element.
    return phrase.split(u' ');
}

// The letters as a reader sees them: a base letter with its marks, or a
// character beyond the 16-bit range, stays one tile.
QStringList letters(const QString &word)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    // An "e" followed by a combining accent has its first boundary at 2, so mid(0, 2) makes one
    // tile of both. At the end toNextBoundary() gives -1, which also leaves an empty word without
    // tiles.
    while (finder.toNextBoundary() > 0) {
        const qsizetype end = finder.position();
        out.append(word.mid(start, end - start));
        start = end;
    }
    return out;
}
} // namespace

makeSentence::makeSentence(QObject *parent)
    : Exercise(unfinished, 0, parent), m_imgview(new imageViewer(this))
{
    m_autoSlideOut.setSingleShot(true);
    m_autoSlideOut.setTimerType(Qt::PreciseTimer);
    m_autoSlideOut.setInterval(autoSlideOutMs);
    connect(&m_autoSlideOut, &QTimer::timeout, this, &makeSentence::slideOut);
    m_slideOutEnd.setSingleShot(true);
    m_slideOutEnd.setTimerType(Qt::PreciseTimer);
    m_slideOutEnd.setInterval(slideOutMs);
    connect(&m_slideOutEnd, &QTimer::timeout, this, &makeSentence::slideOutFinished);
}

QStringList makeSentence::elements(const QString &phrase, bool wordMode)
{
    if (!wordMode)
        return words(phrase);
    return letters(str_Helper::enUzunKelime(words(phrase)));
}

bool makeSentence::answerable(const QString &phrase, const QString &tur)
{
    return !elements(phrase, tur == u"word").isEmpty();
}

QString makeSentence::prompt(const QString &phrase)
{
    const QString longest = str_Helper::enUzunKelime(words(phrase));
    // An empty word must skip the search: indexOf would find it at 0 and the dots would land in
    // front of the phrase.
    const qsizetype at = longest.isEmpty() ? -1 : phrase.indexOf(longest);
    if (at < 0)
        return phrase;
    QString out = phrase;
    return out.replace(at, longest.size(), dots);
}

void makeSentence::onCreationComplete()
{
    if (veriler)
        m_lang = veriler->learnl;
    const QString phrase = soruItem.learningword;
    if (wordMode())
        m_sorulbl = prompt(phrase);
    playSound(soruItem.ses);
    m_imgview->imgSource = soruItem.img;
    m_imgview->applySource();

    m_elemanlar = elements(phrase, wordMode());
    setPuan(5 * int(m_elemanlar.size()));
    QList<int> tiles;
    for (int t = 0; t < m_elemanlar.size(); ++t)
        tiles.append(t);
    m_kaynak = diziHelper::shuffle(tiles);
    // Indexed by tile number, not by place in a row.
    m_stiller = QStringList(m_elemanlar.size(), lblStyle);
    Q_EMIT built();
    Q_EMIT rowsChanged();
}

void makeSentence::onBegin()
{
    m_autoSlideOut.start();
}

void makeSentence::tileClicked(int t)
{
    if (t < 0 || t >= m_elemanlar.size())
        return;
    const bool inSource = m_kaynak.contains(t);
    // Tested before slideOut() below, so the tap that starts the slide still places its own tile;
    // later source taps wait for Removed.
    if (inSource && m_picture == SlidingOut)
        return;
    if (m_picture == Shown)
        slideOut();
    if (inSource) {
        m_kaynak.removeOne(t);
        m_hedef.append(t);
        playSound(QStringLiteral("sound/sec.mp3"));
        colour();
        if (m_kaynak.isEmpty()) {
            bool all = true;
            for (int i = 0; i < m_hedef.size(); ++i)
                all = all && m_elemanlar.at(m_hedef.at(i)) == m_elemanlar.at(i);
            setCevap(all ? right : wrong);
        }
    } else if (m_hedef.removeOne(t)) {
        // Taking a tile back recolours nothing else.
        m_stiller[t] = lblStyle;
        // The tile joins the end of the source row, not its former place.
        m_kaynak.append(t);
        playSound(QStringLiteral("sound/geri.mp3"));
    }
    Q_EMIT rowsChanged();
}

void makeSentence::colour()
{
    // Tiles are compared by text, so equal tiles are interchangeable.
    for (int i = 0; i < m_hedef.size(); ++i) {
        // With the key a, b, a, tile 2 in the first place is compared with entry 0 and counts as
        // dogru.
        const int t = m_hedef.at(i);
        m_stiller[t] = m_elemanlar.at(t) == m_elemanlar.at(i) ? dogru : yanlis;
    }
}

void makeSentence::slideOut()
{
    if (m_picture != Shown)
        return;
    m_autoSlideOut.stop();
    m_picture = SlidingOut;
    m_slideOutEnd.start();
    Q_EMIT pictureChanged();
}

void makeSentence::slideOutFinished()
{
    // The timer and an outside call of this slot can both end the slide; the first one does, the
    // other finds Removed.
    if (m_picture != SlidingOut)
        return;
    m_slideOutEnd.stop();
    m_picture = Removed;
    Q_EMIT pictureChanged();
}
