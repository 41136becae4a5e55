#include "main/sound/MakeSound.h"

#include <QAudioOutput>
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
} // namespace

MakeSound::MakeSound(const QString &url, QObject *parent) : QObject(parent)
{
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MakeSound::onStatusChanged);
    // A file that cannot be read plays nothing and tells nobody.
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MakeSound::finish);
    m_player->setSource(resolveUrl(url));
}

MakeSound::~MakeSound()
{
    playingSounds().removeAll(this);
}

void MakeSound::onStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (m_done)
        return;
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        if (!m_playing) {
            m_playing = true;
            playingSounds().append(this);
            // Not from inside the player's own report: its back-end is still
            // finishing the load while it tells, and a play started there
            // can be lost, leaving the sound silent and never ending.
            QMetaObject::invokeMethod(this, &MakeSound::startPlaying, Qt::QueuedConnection);
        }
        break;
    case QMediaPlayer::EndOfMedia:
        ended();
        break;
    case QMediaPlayer::InvalidMedia:
        finish();
        break;
    default:
        break;
    }
}

void MakeSound::startPlaying()
{
    if (m_done)
        return; // stopped before it began
    // Once playing, every way out reports the end, so a listener such as
    // the tutor never waits for a sound that went quiet: a playback error,
    // a stop the player made by itself, or no end in sight at all.
    disconnect(m_player, &QMediaPlayer::errorOccurred, this, &MakeSound::finish);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MakeSound::ended);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                if (state == QMediaPlayer::StoppedState)
                    onPlaybackStopped();
            });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &MakeSound::ended);
    // A length learnt only while playing (a stream) sets the limit anew.
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 length) {
        if (length > 0)
            m_deadline.start(int(qMax<qint64>(0, length - m_player->position())) + endGraceMs);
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
    // Take the pipeline down while the player still exists: GStreamer's
    // streaming threads report its pads going away, and a player deleted
    // with a live pipeline can be called back after it is gone.
    m_player->disconnect(this);
    m_player->stop();
    m_player->setSource(QUrl());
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
