// Median round trip of one chat line over loopback, from send to the line
// arriving on the sender and on a second client: through two chat screens,
// against two independent raw XMPP clients in the same room (a plain socket
// each, guests on the same server, no XMPP library) sending a groupchat line
// of the same size.
//
// Uses the server named by TOLVINAR_CHAT_* when set, otherwise starts one
// with scripts/chat. Usage: bench_chat [lines, default 500]
#include "main/network/ChatClient.h"
#include "platform/Settings.h"
#include "records/ViewData.h"
#include "views/chatWithOthers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {
const QString kMessage = QStringLiteral("CHAT_MESSAGE");

// Waits in the event loop as the application does: asleep until something
// arrives (processEvents with a time limit would poll instead, keeping the
// screens' thread hot as the application never is). The timer only bounds
// the wait.
bool spinUntil(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    QTimer deadline;
    deadline.start(50);
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString lineText(int i)
{
    return QStringLiteral("Merhaba dünya, satır %1: the quick brown fox")
        .arg(i, 4, 10, QLatin1Char('0'));
}

struct Screen {
    ViewData data;
    std::unique_ptr<chatWithOthers> chat = std::make_unique<chatWithOthers>();
    int lines = 0;
    qint64 lastAt = 0;
    explicit Screen(const QString &name, QElapsedTimer &clock)
    {
        UserObj user;
        user.user = name;
        user.email = name + QStringLiteral("@example.org");
        data.user = user;
        chat->data = &data;
        QObject::connect(chat.get(), &chatWithOthers::lineAppended, [this, &clock] {
            ++lines;
            lastAt = clock.nsecsElapsed();
        });
        chat->notifyCreationComplete();
    }
};

// A guest in the room over one plain socket, spoken to by hand: stream,
// SASL ANONYMOUS, resource bind, room presence, groupchat lines. It reads
// with blocking waits on a thread of its own, so it touches its socket only
// while it is timing or draining, never while the screens are being timed.
class RawClient {
public:
    explicit RawClient(const QElapsedTimer &clock) : m_clock(clock)
    {
        m_thread = std::thread([this] { loop(); });
    }
    ~RawClient()
    {
        run([this] {
            if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
                m_socket->write("</stream:stream>");
                m_socket->waitForBytesWritten(1000);
            }
            m_socket.reset();
        });
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Runs f on the client's thread; wait() blocks until it has finished.
    void post(std::function<void()> f)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_task = std::move(f);
            m_done = false;
        }
        m_wake.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_done; });
    }
    void run(std::function<void()> f)
    {
        post(std::move(f));
        wait();
    }

    // On the client's thread: signs in as a guest of domain and enters the
    // room under nick. False, with a note on stderr, when a step fails.
    bool enter(const QString &host, int port, const QString &domain, const QString &room,
               const QString &nick)
    {
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(host, quint16(port));
        if (!m_socket->waitForConnected(5000))
            return failed("connect");
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const QByteArray header = "<?xml version='1.0'?><stream:stream to='" + domain.toUtf8() +
                                  "' xmlns='jabber:client' "
                                  "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";
        send(header);
        if (!readPast("</stream:features>"))
            return failed("stream features");
        send("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='ANONYMOUS'/>");
        if (!readPast("<success"))
            return failed("anonymous sign-in");
        m_buffer.clear();
        send(header);
        if (!readPast("</stream:features>"))
            return failed("stream features after sign-in");
        const bool sessionNeeded = m_seen.contains("urn:ietf:params:xml:ns:xmpp-session") &&
                                   !m_seen.contains("<optional/>");
        send("<iq type='set' id='bind1'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
             "<resource>bench</resource></bind></iq>");
        if (!readPast("</jid>"))
            return failed("resource bind");
        if (sessionNeeded) {
            send("<iq type='set' id='sess1'><session "
                 "xmlns='urn:ietf:params:xml:ns:xmpp-session'/></iq>");
            if (!readPast("sess1"))
                return failed("session");
        }
        m_room = room.toUtf8();
        send("<presence to='" + m_room + "/" + nick.toUtf8() +
             "'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        // The room's own presence for us carries status 110.
        if (!readPast("code='110'"))
            return failed("room entry");
        m_buffer.clear();
        return true;
    }

    // On the client's thread: sends one line; returns when it was written.
    qint64 sendLine(const QString &name, const QString &text)
    {
        const qint64 at = m_clock.nsecsElapsed();
        send("<message type='groupchat' to='" + m_room + "'><body>" +
             text.toHtmlEscaped().toUtf8() + "</body><event xmlns='urn:tolvinar:chat' name='" +
             name.toUtf8() + "'/></message>");
        return at;
    }
    // On the client's thread: the time the next groupchat line with this
    // text arrived, or -1.
    qint64 awaitLine(const QString &text)
    {
        return readPast("<body>" + text.toHtmlEscaped().toUtf8() + "</body>") ? m_lastRead : -1;
    }

private:
    void send(const QByteArray &bytes)
    {
        m_socket->write(bytes);
        m_socket->flush();
    }
    // Reads until needle has arrived and drops what came up to its end;
    // what was dropped stays in m_seen for the caller to look at.
    bool readPast(const QByteArray &needle, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        qsizetype at;
        while ((at = m_buffer.indexOf(needle)) < 0) {
            const int left = ms - int(t.elapsed());
            if (left <= 0 || !m_socket->waitForReadyRead(left))
                return false;
            m_buffer += m_socket->readAll();
            m_lastRead = m_clock.nsecsElapsed();
        }
        m_seen = m_buffer.left(at + needle.size());
        m_buffer.remove(0, at + needle.size());
        return true;
    }
    bool failed(const char *step)
    {
        std::fprintf(stderr, "bench_chat: raw client: %s failed\n", step);
        return false;
    }
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || m_task; });
            if (m_quit)
                return;
            auto task = std::move(m_task);
            m_task = nullptr;
            lock.unlock();
            task();
            lock.lock();
            m_done = true;
            m_wake.notify_all();
        }
    }

    const QElapsedTimer &m_clock;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_task;
    bool m_done = true;
    bool m_quit = false;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_buffer, m_seen, m_room;
    qint64 m_lastRead = 0;
};

struct Result {
    std::vector<double> sender, other;
};

void report(const char *what, const Result &r)
{
    std::printf("%-8s sender echo median %.3f ms, second client median %.3f ms (%zu lines)\n", what,
                median(r.sender), median(r.other), r.sender.size());
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 500;

    QTemporaryDir state;
    bool started = false;
    if (!qEnvironmentVariableIsSet("TOLVINAR_CHAT_HOST")) {
        QProcess start;
        start.start(QStringLiteral(TOLVINAR_SOURCE_DIR "/scripts/chat"),
                    {QStringLiteral("start"), state.path()});
        start.waitForFinished(60000);
        for (const QByteArray &line : start.readAllStandardOutput().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (line.startsWith("TOLVINAR_CHAT_") && eq > 0)
                qputenv(line.left(eq).constData(), line.mid(eq + 1));
        }
        started = qEnvironmentVariableIsSet("TOLVINAR_CHAT_HOST");
        if (!started) {
            std::fprintf(stderr, "bench_chat: the chat server did not start\n");
            return 1;
        }
    }

    QElapsedTimer clock;
    clock.start();
    Screen a(QStringLiteral("Bench A"), clock), b(QStringLiteral("Bench B"), clock);
    bool ok = spinUntil([&] {
        return a.chat->userCount()->text() == QLatin1String("Users:2") &&
               b.chat->userCount()->text() == QLatin1String("Users:2");
    });
    if (!ok) {
        std::fprintf(stderr, "bench_chat: the room did not fill\n");
        return 1;
    }

    // Two raw guests join the same room on the same server.
    const QString host = qEnvironmentVariable("TOLVINAR_CHAT_HOST");
    const int port = qEnvironmentVariableIntValue("TOLVINAR_CHAT_PORT");
    const QString room = QStringLiteral("tolvinarroom@rooms.") + host;
    auto rawA = std::make_unique<RawClient>(clock), rawB = std::make_unique<RawClient>(clock);
    bool entered = false;
    rawA->run([&] {
        entered =
            rawA->enter(host, port, QStringLiteral("guest.") + host, room, QStringLiteral("raw-a"));
    });
    if (entered) {
        rawB->run([&] {
            entered = rawB->enter(host, port, QStringLiteral("guest.") + host, room,
                                  QStringLiteral("raw-b"));
        });
    }
    if (!entered) {
        std::fprintf(stderr, "bench_chat: the raw clients did not enter the room\n");
        return 1;
    }

    // Each round sends one line through the screen (field, send button, the
    // line appended on both screens) and one line of the same size from the
    // raw client, under a message name the screens do not show; the pair's
    // order alternates. Each side is timed while the other's copies of the
    // line wait unread and are drained after it. The first rounds warm up
    // and are not counted.
    ChatRoom *ra = a.chat->room(), *rb = b.chat->room();
    const QString rawName = QStringLiteral("RAW_ECHO");
    int la = 0, lb = 0;
    QObject::connect(ra, &ChatRoom::messageReceived, [&](const QString &name) {
        if (name == rawName)
            ++la;
    });
    QObject::connect(rb, &ChatRoom::messageReceived, [&](const QString &name) {
        if (name == rawName)
            ++lb;
    });
    Result screen, raw;
    const int warmUp = 100;
    for (int i = -warmUp; i < count && ok; ++i) {
        const QString text = lineText(std::abs(i));
        const bool counted = i >= 0;
        auto screenLine = [&] {
            const int sa = a.lines, sb = b.lines;
            const qint64 t0 = clock.nsecsElapsed();
            a.chat->setTxtMesaj(text);
            a.chat->sendMessage_clickHandler();
            ok = ok && spinUntil([&] { return a.lines > sa && b.lines > sb; });
            if (ok && counted) {
                screen.sender.push_back((a.lastAt - t0) / 1e6);
                screen.other.push_back((b.lastAt - t0) / 1e6);
            }
            // The raw clients read their copies.
            qint64 drainA = 0, drainB = 0;
            rawB->post([&] { drainB = rawB->awaitLine(text); });
            rawA->run([&] { drainA = rawA->awaitLine(text); });
            rawB->wait();
            ok = ok && drainA >= 0 && drainB >= 0;
        };
        auto rawLine = [&] {
            const int ra0 = la, rb0 = lb;
            qint64 t0 = 0, atA = -1, atB = -1;
            rawB->post([&] { atB = rawB->awaitLine(text); });
            rawA->run([&] {
                t0 = rawA->sendLine(rawName, text);
                atA = rawA->awaitLine(text);
            });
            rawB->wait();
            ok = ok && atA >= 0 && atB >= 0;
            if (ok && counted) {
                raw.sender.push_back((atA - t0) / 1e6);
                raw.other.push_back((atB - t0) / 1e6);
            }
            // The screens read their copies.
            ok = ok && spinUntil([&] { return la > ra0 && lb > rb0; });
        };
        if (i % 2 == 0) {
            screenLine();
            rawLine();
        } else {
            rawLine();
            screenLine();
        }
    }
    if (!ok) {
        std::fprintf(stderr, "bench_chat: a line did not come back\n");
        return 1;
    }
    report("screen", screen);
    report("raw", raw);
    std::printf("ratio    sender %.2f, second client %.2f (goal: within 1.3)\n",
                median(screen.sender) / median(raw.sender),
                median(screen.other) / median(raw.other));

    rawA.reset();
    rawB.reset();
    a.chat.reset();
    b.chat.reset();
    if (started) {
        QProcess::execute(QStringLiteral(TOLVINAR_SOURCE_DIR "/scripts/chat"),
                          {QStringLiteral("stop"), state.path()});
    }
    return 0;
}
