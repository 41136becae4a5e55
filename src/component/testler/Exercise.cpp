/*
 * Keeps the answer and points of a question and controls when it starts. begin() runs once, from
 * creation complete or, for a held exercise, from release(); sounds asked for earlier wait in a
 * queue that it plays before calling onBegin().
 */
#include "Exercise.h"

#include "main/sound/MakeSound.h"

#include <QDir>

#include <utility>

Exercise::Exercise(int startCevap, int puan, QObject *parent)
    : ScreenComponent(parent), m_cevap(startCevap), m_puan(puan)
{
    connect(this, &UiObject::creationComplete, this, [this] {
        if (!m_held)
            begin();
    });
}

Exercise::~Exercise() = default;

void Exercise::setCevap(int c)
{
    if (c == m_cevap)
        return;
    m_cevap = c;
    Q_EMIT cevapChanged();
}

void Exercise::setPuan(int p)
{
    if (p == m_puan)
        return;
    m_puan = p;
    Q_EMIT puanChanged();
}

bool Exercise::rightToLeft(const std::optional<langObje> &lang)
{
    return lang && (lang->sortlang == u"arb" || lang->sortlang == u"hb");
}

QString Exercise::fontFamily(const std::optional<langObje> &lang)
{
    return lang && lang->sortlang == u"kr" ? QStringLiteral("gulim") : QStringLiteral("arabicFont");
}

QUrl Exercise::pictureUrl(const QString &path)
{
    if (path.isEmpty())
        return {};
    // The same rules as a sound address: absolute paths are files, ":/x"
    // and shipped names are resources.
    return MakeSound::resolveUrl(path);
}

void Exercise::release()
{
    if (!m_held)
        return;
    m_held = false;
    Q_EMIT heldChanged();
    // If released before creation completes, only the flag is cleared, and the creationComplete
    // handler begins later.
    if (creationCompleted())
        begin();
}

void Exercise::begin()
{
    if (m_begun)
        return;
    // Set before the loop, or playSound() would queue the sounds again instead of playing them.
    m_begun = true;
    // The exchange empties the queue first, so the loop walks a list that playSound() cannot
    // change.
    for (const QString &url : std::exchange(m_heldSounds, {}))
        playSound(url);
    onBegin();
}

void Exercise::playSound(const QString &url)
{
    if (url.isEmpty())
        return;
    if (!m_begun) {
        m_heldSounds.append(url);
        return;
    }
    new MakeSound(url);
    Q_EMIT soundStarted(url);
}
