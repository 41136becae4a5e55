#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class SoundPlayer;
class SoundPlayerFactory;

// Plays one sound file once. Create it with new and let it go: it owns
// itself, stays alive until its sound has ended or failed to load, and then
// deletes itself (so it cannot live on the stack). Main thread only.
//
//     new MakeSound(word.ses);
//     connect(new MakeSound(url), &MakeSound::tamamlandi, this, &X::next);
class MakeSound : public QObject {
    Q_OBJECT
public:
    // Name of the event sent when the sound has played to its end.
    static inline const QString EVENT_SUCCESS = QStringLiteral("tamamlandi");

    // Starts loading at once; plays once the file has loaded. A load that
    // fails or goes without a report is tried once more on a new player.
    explicit MakeSound(const QString &url, QObject *parent = nullptr);

    // Silences every sound that is playing now: they send no tamamlandi and
    // delete themselves. Sounds still loading are not touched.
    static void stopAll();

    // How many sounds are playing now (the ones stopAll would silence).
    static int playingCount();

    // Where a sound address points: a URL with a scheme ("file:", "qrc:",
    // "http:") and an absolute path are used as they are, ":/x" is the
    // resource qrc:/x; a relative name such as "sound/win.mp3" is the
    // resource qrc:/sound/win.mp3 when the application carries it, else the
    // file of that name in the application's folder.
    static QUrl resolveUrl(const QString &url);

    // Selects the GStreamer media back-end unless QT_MEDIA_BACKEND is set
    // already. The ffmpeg back-end crashes on a machine without an audio
    // device, so call this before any multimedia object exists (first thing
    // in main, and in tests).
    static void chooseBackend();

    // When a new sound begins to load: defer(context, load) calls load once,
    // later, unless context is gone by then. The application defers to the
    // window's next frame, so a screen shows before its sound is prepared.
    // Unset (tests, tools), a sound loads at once.
    using LoadDeferral = std::function<void(QObject *context, std::function<void()> load)>;
    static void setLoadDeferral(LoadDeferral defer);

Q_SIGNALS:
    // Once, when playback is over: at its end, or broken off after it began
    // (an error, a stall). Never for a file that did not load, nor after
    // stopAll.
    void tamamlandi();

private:
    // Self-owned: only deleteLater (or a parent) may destroy it.
    ~MakeSound() override;

    // A player that reports to this sound: a kept one, or a new one.
    SoundPlayer *takePlayerFor(SoundPlayerFactory *module, bool kept);
    void startLoad();
    // The load failed or never reported: tried once more, then given up.
    void loadFailed();
    void retryLoad();
    void onLoaded();
    void onError();
    void onLengthChanged(qint64 length);
    void startPlaying();
    void onPlaybackStopped();
    // Playback is over, however it ended: the end event, then finish.
    void ended();
    void finish();
    void stopPlaying();

    QUrl m_url;
    SoundPlayer *m_player = nullptr; // from the load on; none when the sound module cannot load
    QTimer m_deadline;               // a started sound counts as ended when it fires
    QTimer m_loadDeadline;           // a load counts as failed when it fires
    bool m_playing = false;
    bool m_started = false; // play was asked for
    bool m_done = false;
    bool m_failed = false; // the file did not load or the player erred
    bool m_loadRetried = false;
    bool m_retryPending = false; // the second load is asked for, not begun
};
