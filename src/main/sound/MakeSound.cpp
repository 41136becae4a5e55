#include "main/sound/MakeSound.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>

namespace {
// The sounds that are playing now. Loading ones are not listed, so stopAll
// leaves them alone.
QList<MakeSound *> &playingSounds()
{
    static QList<MakeSound *> sounds;
    return sounds;
}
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
            m_player->play();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        finish();
        Q_EMIT tamamlandi();
        break;
    case QMediaPlayer::InvalidMedia:
        finish();
        break;
    default:
        break;
    }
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
