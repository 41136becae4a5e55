/*
 * Builds the picture tiles from the options makeTouch gives and judges each touch by its tile's
 * text. An asked index outside the package leaves m_asked empty, and kontrol then ignores touches.
 */
#include "touchcomp.h"

#include "testler/TouchService.h"

touchcomp::touchcomp(QObject *parent) : Exercise(wrong, 40, parent) {}

void touchcomp::onCreationComplete()
{
    // An index outside the package asks nothing: no sound, no tiles.
    if (sorulacak < 0 || sorulacak >= myPaket.size())
        return;
    m_asked = myPaket.at(sorulacak);
    playSound(m_asked->ses);
    const QList<qevObject> options = TouchService::makeTouch(myPaket, sorulacak);
    for (const qevObject &option : options) {
        // The size is read before the append, so tiles 0 and 1 go to the first row and later ones
        // to the second.
        auto *tile = new touchme(pictureUrl(option.img), option.learningword, this);
        (m_tiles.size() < 2 ? m_ilksira : m_ikincisira).append(tile);
        m_tiles.append(tile);
    }
    Q_EMIT built();
}

void touchcomp::kontrol(touchme *tile)
{
    if (!tile || !m_asked || !m_tiles.contains(tile))
        return;
    if (tile->str() == m_asked->learningword) {
        tile->showTrue();
        setCevap(right);
    } else {
        playSound(m_asked->ses);
        tile->showWrong();
        setCevap(wrong);
    }
}
