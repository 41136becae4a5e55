#include "main/sound/MakeSound.h"

#include "main/sound/SoundPlayer.h"
#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTimer>

namespace {
// The sounds that are playing now. Loading ones are not listed, so stopAll
// leaves them alone.
QList<MakeSound *> &playingSounds()
{
    static QList<MakeSound *> sounds;
    return sounds;
}

// How long past its length a started sound may go without reaching its end
// before it counts as ended; and the limit when the length is not known.
constexpr int endGraceMs = 3000;
constexpr int unknownLengthLimitMs = 15000;

// Loaded with the first sound and kept; null when it cannot load.
SoundPlayerFactory *soundModule()
{
    static SoundPlayerFactory *factory = loadModule<SoundPlayerFactory>(
        QStringLiteral(TOLVINAR_SOUND_MODULE_NAME), QStringLiteral(TOLVINAR_SOUND_MODULE));
    return factory;
}
} // namespace

MakeSound::MakeSound(const QString &url, QObject *parent) : QObject(parent)
{
    SoundPlayerFactory *module = soundModule();
    if (!module) {
        // Nothing can play: ends like a file that cannot be read.
        QTimer::singleShot(0, this, &MakeSound::finish);
        return;
    }
    SoundPlayer::Events events;
    events.loaded = [this] { onLoaded(); };
    events.ended = [this] { ended(); };
    // A file that cannot be read plays nothing and tells nobody.
    events.invalid = [this] { finish(); };
    events.error = [this] { onError(); };
    events.stopped = [this] {
        if (m_started)
            onPlaybackStopped();
    };
    events.lengthChanged = [this](qint64 length) { onLengthChanged(length); };
    m_player = module->create(this, std::move(events));
    m_player->load(resolveUrl(url));
}

MakeSound::~MakeSound()
{
    playingSounds().removeAll(this);
}

void MakeSound::onLoaded()
{
    if (m_done || m_playing)
        return;
    m_playing = true;
    playingSounds().append(this);
    // Not from inside the player's own report: its back-end is still
    // finishing the load while it tells, and a play started there
    // can be lost, leaving the sound silent and never ending.
    QMetaObject::invokeMethod(this, &MakeSound::startPlaying, Qt::QueuedConnection);
}

void MakeSound::onError()
{
    // Before playing, an error means nothing will play; once playing, the
    // end is reported like any other.
    if (m_started)
        ended();
    else
        finish();
}

void MakeSound::onLengthChanged(qint64 length)
{
    // A length learnt only while playing (a stream) sets the limit anew.
    if (m_started && !m_done && length > 0)
        m_deadline.start(int(qMax<qint64>(0, length - m_player->position())) + endGraceMs);
}

void MakeSound::startPlaying()
{
    if (m_done)
        return; // stopped before it began
    // Once playing, every way out reports the end, so a listener such as
    // the tutor never waits for a sound that went quiet: a playback error,
    // a stop the player made by itself, or no end in sight at all.
    m_started = true;
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &MakeSound::ended);
    m_player->play();
    const qint64 length = m_player->duration();
    m_deadline.start(length > 0 ? int(length) + endGraceMs : unknownLengthLimitMs);
}

void MakeSound::onPlaybackStopped()
{
    // At its end the player stops first and reports the end right after;
    // a stop with no end report following is a playback that broke off.
    QTimer::singleShot(0, this, &MakeSound::ended);
}

void MakeSound::ended()
{
    if (m_done)
        return;
    finish();
    Q_EMIT tamamlandi();
}

// Ends this sound for good: no further events, off the playing list, and
// gone at the next turn of the event loop.
void MakeSound::finish()
{
    if (m_done)
        return;
    m_done = true;
    playingSounds().removeAll(this);
    m_deadline.stop();
    if (m_player)
        m_player->halt(); // before the player goes with this object
    deleteLater();
}

void MakeSound::stopPlaying()
{
    finish();
}

void MakeSound::stopAll()
{
    // stopPlaying changes the list, so walk a copy.
    const QList<MakeSound *> sounds = playingSounds();
    for (MakeSound *sound : sounds)
        sound->stopPlaying();
}

int MakeSound::playingCount()
{
    return int(playingSounds().size());
}

QUrl MakeSound::resolveUrl(const QString &url)
{
    if (url.startsWith(u":/"))
        return QUrl(QStringLiteral("qrc") + url);
    if (QDir::isAbsolutePath(url))
        return QUrl::fromLocalFile(url);
    const QUrl parsed(url);
    if (!parsed.scheme().isEmpty())
        return parsed;
    if (QFileInfo(QStringLiteral(":/") + url).isFile())
        return QUrl(QStringLiteral("qrc:/") + url);
    return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath(url));
}

void MakeSound::chooseBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
