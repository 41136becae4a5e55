#include "main/sound/MakeSound.h"

#include "SoundHttp.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace {

// The multimedia warnings that reached the handler below the sound's own.
QStringList g_mediaWarnings;
QtMessageHandler g_testHandler = nullptr;
void recordMediaWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category &&
        QByteArray(context.category).startsWith("qt.multimedia"))
        g_mediaWarnings << text;
    g_testHandler(type, context, text);
}

const QString soundDir = QStringLiteral(TEST_SOUND_DIR);
const QString shortSound = soundDir + QStringLiteral("/short.mp3");
const QString longSound = soundDir + QStringLiteral("/long.mp3");
constexpr int timeoutMs = 15000;

// Watches one sound from creation to its self-deletion.
struct Watched {
    explicit Watched(const QString &url)
        : sound(new MakeSound(url)), ended(sound.data(), &MakeSound::tamamlandi),
          destroyed(sound.data(), &QObject::destroyed)
    {
    }

    bool waitEnded() { return ended.count() > 0 || ended.wait(timeoutMs); }
    bool waitDestroyed() { return destroyed.count() > 0 || destroyed.wait(timeoutMs); }

    // Playing means the file has loaded and playback has begun.
    bool waitPlaying()
    {
        QMediaPlayer *player = sound ? sound->findChild<QMediaPlayer *>() : nullptr;
        if (!player)
            return false;
        QSignalSpy changed(player, &QMediaPlayer::playbackStateChanged);
        while (player->playbackState() != QMediaPlayer::PlayingState) {
            if (!changed.wait(timeoutMs))
                return false;
        }
        return true;
    }

    QPointer<MakeSound> sound;
    QSignalSpy ended;
    QSignalSpy destroyed;
};

// Holds the main thread at the media back-end's first seek of a load for a
// while, as a busy machine does: meanwhile its streaming threads find the
// file's stream and link the output, before that seek goes out. It hooks
// into GStreamer's log, in the library the sound module has loaded.
class LateLoadSeek {
public:
    LateLoadSeek()
    {
        m_lib = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!m_lib)
            return;
        m_add = reinterpret_cast<AddFn>(dlsym(m_lib, "gst_debug_add_log_function"));
        m_remove = reinterpret_cast<RemoveFn>(dlsym(m_lib, "gst_debug_remove_log_function"));
        m_threshold =
            reinterpret_cast<ThresholdFn>(dlsym(m_lib, "gst_debug_set_threshold_for_name"));
        m_unsetThreshold =
            reinterpret_cast<UnsetFn>(dlsym(m_lib, "gst_debug_unset_threshold_for_name"));
        s_categoryName = reinterpret_cast<NameFn>(dlsym(m_lib, "gst_debug_category_get_name"));
        s_messageText = reinterpret_cast<TextFn>(dlsym(m_lib, "gst_debug_message_get"));
        m_default = reinterpret_cast<LogFn>(dlsym(m_lib, "gst_debug_log_default"));
        if (!m_add || !m_remove || !m_threshold || !m_unsetThreshold || !s_categoryName ||
            !s_messageText || !m_default)
            return;
        s_held = false;
        s_armed = true;
        m_remove(m_default); // the event category's lines are not for the test's output
        m_add(&hook, nullptr, nullptr);
        m_threshold("GST_EVENT", infoLevel); // where a seek is logged as it is made
        m_installed = true;
    }
    ~LateLoadSeek()
    {
        if (m_installed) {
            m_unsetThreshold("GST_EVENT");
            m_remove(&hook);
            m_add(m_default, nullptr, nullptr);
        }
        if (m_lib)
            dlclose(m_lib);
    }
    bool installed() const { return m_installed; }
    bool held() const { return s_held; }

private:
    using LogFn = void (*)(void *, int, const char *, const char *, int, void *, void *, void *);
    using AddFn = void (*)(LogFn, void *, void (*)(void *));
    using RemoveFn = unsigned (*)(LogFn);
    using ThresholdFn = void (*)(const char *, int);
    using UnsetFn = void (*)(const char *);
    using NameFn = const char *(*)(void *);
    using TextFn = const char *(*)(void *);
    static constexpr int infoLevel = 4;

    static void hook(void *category, int, const char *, const char *, int, void *, void *message,
                     void *)
    {
        if (!s_armed || QThread::currentThread() != QCoreApplication::instance()->thread() ||
            std::strcmp(s_categoryName(category), "GST_EVENT") != 0)
            return;
        const char *text = s_messageText(message);
        if (!text || std::strncmp(text, "creating seek", 13) != 0)
            return;
        s_armed = false;
        QThread::msleep(500);
        s_held = true;
    }

    void *m_lib = nullptr;
    AddFn m_add = nullptr;
    RemoveFn m_remove = nullptr;
    ThresholdFn m_threshold = nullptr;
    UnsetFn m_unsetThreshold = nullptr;
    LogFn m_default = nullptr;
    bool m_installed = false;
    static inline NameFn s_categoryName = nullptr;
    static inline TextFn s_messageText = nullptr;
    static inline bool s_armed = false;
    static inline bool s_held = false;
};

} // namespace

class MakeSoundTest : public QObject {
    Q_OBJECT
public:
    // Before any multimedia object exists, as the application does.
    MakeSoundTest() { MakeSound::chooseBackend(); }

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void resolveUrl_data();
    void resolveUrl();
    void playsOnceToTheEnd_data();
    void playsOnceToTheEnd();
    void twoSoundsPlayTogether();
    void stopAllSilencesPlayingOnly();
    void unloadableFileSendsNothing_data();
    void unloadableFileSendsNothing();
    void stalledPlaybackStillEnds();
    void loadThatNeverReportsIsTriedAgain();
    void outputLinkedBeforeTheLoadSeeksStillPlaysWhole();
    void soundsPlayAgainAndAgain();
    void mediaWarningsSaidOnce();

private:
    QTemporaryDir m_tmp;
};

void MakeSoundTest::initTestCase()
{
    QVERIFY(QFile::exists(shortSound));
    QVERIFY(QFile::exists(longSound));
    QVERIFY(QFile::exists(QStringLiteral(":/soundtest/short.mp3")));
    QVERIFY(m_tmp.isValid());
    // Before the first sound, so the sound's own handler passes on to this one.
    g_testHandler = qInstallMessageHandler(recordMediaWarnings);
    // The event the callers listen to is this very signal.
    QCOMPARE(MakeSound::EVENT_SUCCESS, QStringLiteral("tamamlandi"));
    QCOMPARE(QString::fromLatin1(QMetaMethod::fromSignal(&MakeSound::tamamlandi).name()),
             MakeSound::EVENT_SUCCESS);
}

void MakeSoundTest::cleanup()
{
    MakeSound::stopAll();
    QCOMPARE(MakeSound::playingCount(), 0);
}

void MakeSoundTest::resolveUrl_data()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    QTest::addColumn<QString>("url");
    QTest::addColumn<QUrl>("resolved");
    QTest::newRow("absolute path") << shortSound << QUrl::fromLocalFile(shortSound);
    QTest::newRow("path with space and hash")
        << QStringLiteral("/x/a b#1.mp3") << QUrl::fromLocalFile(QStringLiteral("/x/a b#1.mp3"));
    QTest::newRow("file url") << QStringLiteral("file:///x/1.mp3")
                              << QUrl(QStringLiteral("file:///x/1.mp3"));
    QTest::newRow("http url") << QStringLiteral("http://127.0.0.1/s/1.mp3")
                              << QUrl(QStringLiteral("http://127.0.0.1/s/1.mp3"));
    QTest::newRow("qrc url") << QStringLiteral("qrc:/sound/win.mp3")
                             << QUrl(QStringLiteral("qrc:/sound/win.mp3"));
    QTest::newRow("resource path")
        << QStringLiteral(":/sound/win.mp3") << QUrl(QStringLiteral("qrc:/sound/win.mp3"));
    QTest::newRow("shipped, in resources") << QStringLiteral("soundtest/short.mp3")
                                           << QUrl(QStringLiteral("qrc:/soundtest/short.mp3"));
    QTest::newRow("shipped, beside the program")
        << QStringLiteral("sound/win.mp3")
        << QUrl::fromLocalFile(appDir + QStringLiteral("/sound/win.mp3"));
}

void MakeSoundTest::resolveUrl()
{
    QFETCH(QString, url);
    QFETCH(QUrl, resolved);
    QCOMPARE(MakeSound::resolveUrl(url), resolved);
}

void MakeSoundTest::playsOnceToTheEnd_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("absolute path") << shortSound;
    QTest::newRow("file url") << QUrl::fromLocalFile(shortSound).toString();
    QTest::newRow("relative to the program") << QStringLiteral("testsounds/short.mp3");
    QTest::newRow("resource") << QStringLiteral("soundtest/short.mp3");
}

void MakeSoundTest::playsOnceToTheEnd()
{
    QFETCH(QString, url);
    // No reference kept beyond a weak pointer: the sound must keep itself.
    Watched w(url);
    QVERIFY(w.waitEnded());
    QVERIFY(w.waitDestroyed());
    QCOMPARE(w.ended.count(), 1);
    QVERIFY(w.sound.isNull());
}

void MakeSoundTest::twoSoundsPlayTogether()
{
    Watched first(longSound);
    Watched second(shortSound);
    // Neither stops the other: both play to their end, once. Which ends first
    // is not asserted: on a busy machine one load can take seconds longer
    // than the other.
    QVERIFY(second.waitEnded());
    QVERIFY(first.waitEnded());
    QVERIFY(first.waitDestroyed());
    QVERIFY(second.waitDestroyed());
    QCOMPARE(first.ended.count(), 1);
    QCOMPARE(second.ended.count(), 1);
}

void MakeSoundTest::stopAllSilencesPlayingOnly()
{
    Watched playingA(longSound);
    Watched playingB(longSound);
    QVERIFY(playingA.waitPlaying());
    QVERIFY(playingB.waitPlaying());
    QCOMPARE(MakeSound::playingCount(), 2);

    // Made just now, so its file is still loading when stop-all comes.
    Watched loading(shortSound);
    QCOMPARE(loading.sound->findChild<QMediaPlayer *>()->mediaStatus(), QMediaPlayer::LoadingMedia);

    QMediaPlayer *playerA = playingA.sound->findChild<QMediaPlayer *>();
    MakeSound::stopAll();
    QCOMPARE(playerA->playbackState(), QMediaPlayer::StoppedState);
    QCOMPARE(MakeSound::playingCount(), 0);

    // Stopped sounds clean up without an end event; once destroyed they can
    // send nothing more.
    QVERIFY(playingA.waitDestroyed());
    QVERIFY(playingB.waitDestroyed());
    QCOMPARE(playingA.ended.count(), 0);
    QCOMPARE(playingB.ended.count(), 0);

    // The loading one plays once loaded, to its end.
    QVERIFY(loading.waitEnded());
    QVERIFY(loading.waitDestroyed());
    QCOMPARE(loading.ended.count(), 1);
}

void MakeSoundTest::unloadableFileSendsNothing_data()
{
    const QString notAudio = m_tmp.filePath(QStringLiteral("not-audio.mp3"));
    QFile f(notAudio);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    const QString empty = m_tmp.filePath(QStringLiteral("empty.mp3"));
    QFile e(empty);
    QVERIFY(e.open(QIODevice::WriteOnly));
    e.close();

    QTest::addColumn<QString>("url");
    QTest::newRow("missing file") << m_tmp.filePath(QStringLiteral("missing.mp3"));
    QTest::newRow("missing shipped sound") << QStringLiteral("sound/nothing-here.mp3");
    QTest::newRow("missing resource") << QStringLiteral(":/soundtest/missing.mp3");
    QTest::newRow("not audio") << notAudio;
    QTest::newRow("empty file") << empty;
    QTest::newRow("empty address") << QString();
    QTest::newRow("a folder") << m_tmp.path();
}

void MakeSoundTest::unloadableFileSendsNothing()
{
    QFETCH(QString, url);
    Watched w(url);
    // It deletes itself (no leak) and never sends the end event.
    QVERIFY(w.waitDestroyed());
    QVERIFY(w.sound.isNull());
    QCOMPARE(w.ended.count(), 0);
    QCOMPARE(MakeSound::playingCount(), 0);
}

// A sound whose stream stops coming after playback has begun (a word sound
// over a network that went away) still ends, so a listener goes on.
void MakeSoundTest::stalledPlaybackStillEnds()
{
    QFile file(longSound);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Answers with the whole length announced, sends the first half, then
    // keeps the connection open and silent.
    SoundHttp server(bytes);
    server.sent = bytes.size() / 2;
    QVERIFY(server.listen());
    Watched w(server.url(QStringLiteral("long.mp3")));
    QVERIFY(w.waitPlaying());
    QVERIFY(w.waitEnded());
    QVERIFY(w.waitDestroyed());
    QCOMPARE(w.ended.count(), 1);
}

// The back-end can leave a load of a sound that is fine without any report
// (a pipeline that would not start on a busy machine): the sound is loaded
// again on a new player, so a listener still hears its end.
void MakeSoundTest::loadThatNeverReportsIsTriedAgain()
{
    QFile file(shortSound);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The first connection hears nothing back; later ones get the file.
    SoundHttp server(bytes);
    server.unanswered = 1;
    QVERIFY(server.listen());
    Watched w(server.url(QStringLiteral("short.mp3")));
    QVERIFY(w.ended.wait(3 * timeoutMs));
    QVERIFY(w.waitDestroyed());
    QCOMPARE(w.ended.count(), 1);
    QVERIFY(server.connections() >= 2);
}

// The back-end bounds a new file's playback by its length at the load's
// seek, before the length is known. On a busy machine the file's stream
// reached the output before that seek, and the sound was cut to nothing: it
// ended at once, unheard, and a listener such as the tutor moved on past a
// word never spoken. A file's bytes now wait for that seek: it plays whole,
// in one go.
void MakeSoundTest::outputLinkedBeforeTheLoadSeeksStillPlaysWhole()
{
    Watched first(shortSound); // the media libraries load with the first sound
    QVERIFY(first.waitDestroyed());
    LateLoadSeek late;
    QVERIFY(late.installed());
    Watched w(longSound);
    QVERIFY(late.held());
    QMediaPlayer *player = w.sound->findChild<QMediaPlayer *>();
    QVERIFY(player);
    QSignalSpy states(player, &QMediaPlayer::playbackStateChanged);
    QVERIFY(w.waitPlaying());
    QElapsedTimer playing;
    playing.start();
    QVERIFY(w.waitEnded());
    // The long sound lasts about four seconds; cut, it ended within a few ms.
    QVERIFY2(playing.elapsed() >= 1500, qPrintable(QString::number(playing.elapsed())));
    const auto stops =
        std::count_if(states.cbegin(), states.cend(), [](const QList<QVariant> &args) {
            return args.at(0).value<QMediaPlayer::PlaybackState>() == QMediaPlayer::StoppedState;
        });
    QCOMPARE(stops, 1);
    QVERIFY(w.waitDestroyed());
    QCOMPARE(w.ended.count(), 1);
}

// Players are kept from one sound to the next: the same file again, a file
// after a stopped sound and after one that could not load all play, from
// their start, to their end.
void MakeSoundTest::soundsPlayAgainAndAgain()
{
    const QString missing = m_tmp.filePath(QStringLiteral("missing.mp3"));
    for (const QString &url : {shortSound, shortSound, longSound, missing, longSound, shortSound}) {
        if (url == missing) {
            Watched w(url);
            QVERIFY(w.waitDestroyed());
            QCOMPARE(w.ended.count(), 0);
            continue;
        }
        Watched w(url);
        QVERIFY2(w.waitPlaying(), qPrintable(url));
        QMediaPlayer *player = w.sound->findChild<QMediaPlayer *>();
        QVERIFY2(player->position() < 100,
                 qPrintable(QString::number(player->position()))); // from its start
        if (url == longSound && w.ended.count() == 0) {
            MakeSound::stopAll(); // the next one starts on a player stopped midway
            QVERIFY(w.waitDestroyed());
            continue;
        }
        QVERIFY(w.waitEnded());
        QVERIFY(w.waitDestroyed());
        QCOMPARE(w.ended.count(), 1);
    }
}

// Without a sound device every sound's pipeline repeats the same warnings.
void MakeSoundTest::mediaWarningsSaidOnce()
{
    for (int i = 0; i < 3; ++i) {
        Watched w(shortSound);
        QVERIFY(w.waitDestroyed());
    }
    QStringList seen;
    for (const QString &text : std::as_const(g_mediaWarnings)) {
        QVERIFY2(!seen.contains(text), qPrintable(text));
        seen << text;
    }
}

TOLVINAR_TEST_MAIN(MakeSoundTest)
#include "tst_makesound.moc"
