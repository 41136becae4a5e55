// The sound module: a QMediaPlayer behind the SoundPlayer interface.
#include "SoundPlayer.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>

#include <memory>

namespace {

template <class... Args> void fire(const std::function<void(Args...)> &event, Args... args)
{
    if (event)
        event(args...);
}

class MediaSoundPlayer : public QObject, public SoundPlayer {
public:
    MediaSoundPlayer(QObject *parent, Events events) : QObject(parent), m_events(std::move(events))
    {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::LoadedMedia && m_loading) {
                        m_loading = false;
                        fire(m_events.loaded);
                    } else if (status == QMediaPlayer::EndOfMedia) {
                        if (m_cutShort) {
                            m_cutShort = false;
                            m_replayPending = true;
                            // Not inside the player's own report of the end.
                            QMetaObject::invokeMethod(
                                this,
                                [this] {
                                    if (!m_replayPending)
                                        return; // stopped meanwhile
                                    m_replayPending = false;
                                    m_playing = true;
                                    m_player->play();
                                },
                                Qt::QueuedConnection);
                            return;
                        }
                        fire(m_events.ended);
                    } else if (status == QMediaPlayer::InvalidMedia) {
                        m_loading = false;
                        fire(m_events.invalid);
                    }
                });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { fire(m_events.error); });
        connect(m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) {
                    if (state != QMediaPlayer::StoppedState)
                        return;
                    // The back-end's seeks bound a sound by its length, and
                    // made before the length is known (a stream's load on a
                    // busy machine, a stop just after a load) they bound it
                    // to nothing: it stops at its start at once, unheard, and
                    // reports its end. Played again from there, the length
                    // is known and the sound plays whole; once.
                    m_cutShort = m_playing && !m_replayed && m_player->position() == 0 &&
                                 m_player->duration() > 0;
                    m_playing = false;
                    if (!m_cutShort) {
                        fire(m_events.stopped);
                        return;
                    }
                    m_replayed = true;
                    // A stop at the start that no end report follows is told
                    // as it is.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            if (!m_cutShort)
                                return;
                            m_cutShort = false;
                            fire(m_events.stopped);
                        },
                        Qt::QueuedConnection);
                });
        connect(m_player, &QMediaPlayer::durationChanged, this,
                [this](qint64 length) { fire(m_events.lengthChanged, length); });
    }

    ~MediaSoundPlayer() override { halt(); }

    void setEvents(Events events) override { m_events = std::move(events); }

    void load(const QUrl &url) override
    {
        m_replayed = false;
        m_replayPending = false;
        const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
        if (url == m_player->source() && !url.isEmpty() &&
            (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::EndOfMedia)) {
            // The player ignores a source it holds already: the file is
            // loaded, so say so on the next turn, as a fresh load would.
            m_loading = false;
            QMetaObject::invokeMethod(
                this, [this] { fire(m_events.loaded); }, Qt::QueuedConnection);
            return;
        }
        m_loading = true;
        if (url == m_player->source())
            m_player->setSource(QUrl()); // a load that failed before is tried again
        // A file is handed over open: the back-end then gets its bytes only
        // from this thread's event loop, after its load has made its seek.
        // Read by the back-end's own threads, the file could reach the
        // output first, and that seek then cut the sound to nothing or
        // deadlocked with the output being linked. A file that cannot be
        // opened is left to the back-end to report.
        if (url.isLocalFile()) {
            auto file = std::make_unique<QFile>(url.toLocalFile());
            if (file->open(QIODevice::ReadOnly)) {
                m_player->setSourceDevice(file.get(), url);
                m_file = std::move(file); // the one read before goes only now
                return;
            }
        }
        m_player->setSource(url);
        m_file.reset();
    }

    void play() override
    {
        m_playing = true;
        m_player->play(); // at the end of the file: from its start
    }

    qint64 duration() const override { return m_player->duration(); }
    qint64 position() const override { return m_player->position(); }

    void stop() override
    {
        m_loading = false;
        m_playing = false;
        m_cutShort = false;
        m_replayPending = false;
        if (m_player->playbackState() != QMediaPlayer::StoppedState)
            m_player->stop();
    }

    void halt() override
    {
        // Take the pipeline down while the player still exists: GStreamer's
        // streaming threads report its pads going away, and a player deleted
        // with a live pipeline can be called back after it is gone.
        m_events = {};
        m_replayPending = false;
        m_player->disconnect(this);
        m_player->stop();
        m_player->setSource(QUrl());
        m_file.reset();
    }

    QObject *object() override { return this; }

private:
    Events m_events;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    std::unique_ptr<QFile> m_file; // the device of the file loaded last
    bool m_loading = false;        // a load was asked for and has not reported yet
    bool m_playing = false;        // play was asked for and the player has not stopped since
    bool m_replayed = false;       // this file's playback was cut short and played again
    bool m_cutShort = false;       // stopped at its start: the end report that follows replays it
    bool m_replayPending = false;  // the replay waits for the next turn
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
