// The sound module: a QMediaPlayer behind the SoundPlayer interface.
#include "SoundPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace {

class MediaSoundPlayer : public QObject, public SoundPlayer {
public:
    MediaSoundPlayer(QObject *parent, Events events) : QObject(parent), m_events(std::move(events))
    {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::LoadedMedia)
                        m_events.loaded();
                    else if (status == QMediaPlayer::EndOfMedia)
                        m_events.ended();
                    else if (status == QMediaPlayer::InvalidMedia)
                        m_events.invalid();
                });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { m_events.error(); });
        connect(m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) {
                    if (state == QMediaPlayer::StoppedState)
                        m_events.stopped();
                });
        connect(m_player, &QMediaPlayer::durationChanged, this,
                [this](qint64 length) { m_events.lengthChanged(length); });
    }

    void load(const QUrl &url) override { m_player->setSource(url); }
    void play() override { m_player->play(); }
    qint64 duration() const override { return m_player->duration(); }
    qint64 position() const override { return m_player->position(); }

    void halt() override
    {
        // Take the pipeline down while the player still exists: GStreamer's
        // streaming threads report its pads going away, and a player deleted
        // with a live pipeline can be called back after it is gone.
        m_player->disconnect(this);
        m_player->stop();
        m_player->setSource(QUrl());
    }

private:
    Events m_events;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

} // namespace

class MediaSoundFactory : public QObject, public SoundPlayerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundPlayerFactory_iid)
    Q_INTERFACES(SoundPlayerFactory)
public:
    SoundPlayer *create(QObject *parent, SoundPlayer::Events events) override
    {
        return new MediaSoundPlayer(parent, std::move(events));
    }
};

#include "MediaSoundPlayer.moc"
