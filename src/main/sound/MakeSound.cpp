#include "main/sound/MakeSound.h"

#include "main/sound/SoundPlayer.h"
#include "platform/Logging.h"
#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSet>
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
// How long a load may go without any report before it counts as failed.
constexpr int loadLimitMs = 8000;

MakeSound::LoadDeferral &loadDeferral()
{
    static MakeSound::LoadDeferral defer;
    return defer;
}

// Without a sound device every pipeline repeats the same few warnings, one
// set per sound played: each is said once.
QtMessageHandler g_nextHandler = nullptr;

void sayMediaWarningsOnce(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category &&
        qstrncmp(context.category, "qt.multimedia", 13) == 0) {
        static QMutex lock;
        static QSet<QString> said;
        const QMutexLocker locked(&lock);
        if (said.contains(text))
            return;
        if (said.size() < 256) // a bound on what is remembered, not on what is said
            said.insert(text);
    }
    g_nextHandler(type, context, text);
}

// Loaded with the first sound and kept; null when it cannot load.
SoundPlayerFactory *soundModule()
{
    static SoundPlayerFactory *factory = [] {
        g_nextHandler = qInstallMessageHandler(sayMediaWarningsOnce);
        return loadModule<SoundPlayerFactory>(QStringLiteral(TOLVINAR_SOUND_MODULE_NAME));
    }();
    return factory;
}

// Players between sounds. A sound takes one, preferably one that holds its
// file already, and gives it back stopped when it is over; a new player is
// made only when every kept one is busy, as when sounds overlap.
struct KeptPlayer {
    QPointer<QObject> object; // gone with the application
    SoundPlayer *player;
    QUrl url;
};
constexpr int keptPlayers = 4;

QList<KeptPlayer> &keptPlayerList()
{
    static QList<KeptPlayer> kept;
    return kept;
}

// Holds the idle players, and takes them down with the application.
QObject *playerHolder()
{
    static QPointer<QObject> holder;
    if (!holder && QCoreApplication::instance())
        holder = new QObject(QCoreApplication::instance());
    return holder;
}

SoundPlayer *takePlayer(SoundPlayerFactory *module, const QUrl &url, QObject *owner,
                        SoundPlayer::Events events)
{
    QList<KeptPlayer> &kept = keptPlayerList();
    kept.removeIf([](const KeptPlayer &k) { return k.object.isNull(); });
    qsizetype pick = -1;
    for (qsizetype i = 0; i < kept.size() && pick < 0; ++i)
        if (kept.at(i).url == url)
            pick = i;
    if (pick < 0 && !kept.isEmpty())
        pick = kept.size() - 1;
    if (pick < 0)
        return module->create(owner, std::move(events));
    SoundPlayer *player = kept.takeAt(pick).player;
    player->object()->setParent(owner);
    player->setEvents(std::move(events));
    return player;
}

void givePlayerBack(SoundPlayer *player, const QUrl &url, bool sound)
{
    player->setEvents({});
    player->stop();
    QObject *holder = playerHolder();
    if (!sound || !holder || keptPlayerList().size() >= keptPlayers) {
        player->halt();
        player->object()->setParent(nullptr);
        player->object()->deleteLater();
        return;
    }
    player->object()->setParent(holder);
    keptPlayerList().append({player->object(), player, url});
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
    m_url = resolveUrl(url);
    m_loadDeadline.setSingleShot(true);
    connect(&m_loadDeadline, &QTimer::timeout, this, [this] {
        qCDebug(lcSound) << "load never reported:" << m_url;
        loadFailed();
    });
    // The player is taken when the load begins: one that has to be made new
    // (every kept one busy) is then made after the frame too.
    auto load = [this, module] {
        if (m_done)
            return;
        m_player = takePlayerFor(module, true);
        startLoad();
    };
    if (loadDeferral())
        loadDeferral()(this, load);
    else
        load();
}

SoundPlayer *MakeSound::takePlayerFor(SoundPlayerFactory *module, bool kept)
{
    SoundPlayer::Events events;
    events.loaded = [this] { onLoaded(); };
    events.ended = [this] {
        if (m_started)
            ended();
    };
    // A file that cannot be read plays nothing and tells nobody.
    events.invalid = [this] {
        qCDebug(lcSound) << "cannot read" << m_url;
        loadFailed();
    };
    events.error = [this] { onError(); };
    events.stopped = [this] {
        if (m_started)
            onPlaybackStopped();
    };
    events.lengthChanged = [this](qint64 length) { onLengthChanged(length); };
    return kept ? takePlayer(module, m_url, this, std::move(events))
                : module->create(this, std::move(events));
}

void MakeSound::startLoad()
{
    if (m_done)
        return;
    m_loadDeadline.start(loadLimitMs);
    m_player->load(m_url);
}

void MakeSound::loadFailed()
{
    m_loadDeadline.stop();
    // A player tells one failure more than once (unreadable, then an
    // error): the retry already asked for answers them all.
    if (m_done || m_retryPending)
        return;
    if (m_loadRetried) {
        m_failed = true;
        finish();
        return;
    }
    // The media back-end also fails files that are fine, as a pipeline that
    // would not start on a busy machine: once more, on a new player, from
    // the next turn (not inside the failing player's own report).
    m_loadRetried = true;
    m_retryPending = true;
    QMetaObject::invokeMethod(this, &MakeSound::retryLoad, Qt::QueuedConnection);
}

void MakeSound::retryLoad()
{
    m_retryPending = false;
    if (m_done || !m_player)
        return;
    givePlayerBack(m_player, m_url, false); // a player that failed is not kept
    m_player = takePlayerFor(soundModule(), false);
    startLoad();
}

MakeSound::~MakeSound()
{
    playingSounds().removeAll(this);
}

void MakeSound::onLoaded()
{
    if (m_done || m_playing)
        return;
    m_loadDeadline.stop();
    m_playing = true;
    playingSounds().append(this);
    // Not from inside the player's own report: its back-end is still
    // finishing the load while it tells, and a play started there
    // can be lost, leaving the sound silent and never ending.
    QMetaObject::invokeMethod(this, &MakeSound::startPlaying, Qt::QueuedConnection);
}

void MakeSound::onError()
{
    qCDebug(lcSound) << "playback failed:" << m_url;
    // Before playing, an error is a load that failed; once playing, the
    // end is reported like any other, and the player is not kept.
    if (m_started) {
        m_failed = true;
        ended();
    } else {
        loadFailed();
    }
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
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_failed = true; // a player that went quiet is not kept
        ended();
    });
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
    m_loadDeadline.stop();
    if (m_player) {
        // Stopped and kept for a later sound, before it could go with this object.
        givePlayerBack(m_player, m_url, !m_failed);
        m_player = nullptr;
    }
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

void MakeSound::setLoadDeferral(LoadDeferral defer)
{
    loadDeferral() = std::move(defer);
}

void MakeSound::chooseBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
