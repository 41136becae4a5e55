// Median round trip of one chat line over loopback, from send to the line
// arriving on the sender and on a second client: through two chat screens,
// against two independent raw XMPP clients in the same room (a plain socket
// each, guests on the same server, no XMPP library) sending a groupchat line
// of the same size. Every client runs on its own, as on learners' devices:
// the first screen in this process, the second in a child process (this
// program with --second-screen), each raw client on a thread of its own;
// given three cores or more, each device gets a core and the server the
// rest.
//
// Uses the server named by TOLVINAR_CHAT_* when set, otherwise starts one
// with scripts/chat. Usage: bench_chat [lines, default 500]
#include "main/network/ChatClient.h"
#include "platform/Settings.h"
#include "records/ViewData.h"
#include "views/chatWithOthers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const QString kMessage = QStringLiteral("CHAT_MESSAGE");
const QString kRawName = QStringLiteral("RAW_ECHO");

// One clock for both processes.
qint64 now()
{
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Keeps the calling thread (after a fork: the process) on one core; none
// for -1.
void pinThisThread(int cpu)
{
    if (cpu < 0)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    ::sched_setaffinity(0, sizeof set, &set);
}

// A core for each learner's device and the rest for the server, out of the
// cores the bench may use: on one shared core the second screen's work on a
// line would hold up the sender's, as it never does between two devices.
// The first device runs the first screen or the first raw client, whichever
// is being timed; the second, the second screen or the second raw client.
struct Places {
    int first = -1, second = -1;
    cpu_set_t server;
};

Places placeClients()
{
    Places places;
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 3)
        return places;
    places.server = allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE && places.second < 0; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        (places.first < 0 ? places.first : places.second) = cpu;
        CPU_CLR(cpu, &places.server);
    }
    return places;
}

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

// A chat screen of a learner with an e-mail but no back-end: a guest.
struct Screen {
    ViewData data;
    std::unique_ptr<chatWithOthers> chat = std::make_unique<chatWithOthers>();
    int lines = 0;
    qint64 lastAt = 0;
    int rawLines = 0; // raw clients' lines, which the screen does not show
    std::function<void()> changed;
    explicit Screen(const QString &name)
    {
        UserObj user;
        user.user = name;
        user.email = name + QStringLiteral("@example.org");
        data.user = user;
        chat->data = &data;
        QObject::connect(chat.get(), &chatWithOthers::lineAppended, [this] {
            lastAt = now();
            ++lines;
            tell();
        });
        QObject::connect(chat.get(), &chatWithOthers::lstClientsChanged, [this] {
            if (!m_watching && chat->room()) {
                m_watching = true;
                QObject::connect(chat->room(), &ChatRoom::messageReceived,
                                 [this](const QString &name) {
                                     if (name == kRawName) {
                                         ++rawLines;
                                         tell();
                                     }
                                 });
            }
            tell();
        });
        chat->notifyCreationComplete();
    }
    int users() const { return chat->lstClients().size(); }

private:
    void tell()
    {
        if (changed)
            changed();
    }
    bool m_watching = false;
};

// A guest in the room over one plain POSIX socket with Nagle off, spoken to
// by hand: stream, SASL ANONYMOUS, resource bind, room presence, groupchat
// lines. No Qt networking and no XMPP library: the least a client can do.
class RawClient {
public:
    RawClient() = default;
    ~RawClient()
    {
        if (m_fd >= 0) {
            send("</stream:stream>");
            ::close(m_fd);
        }
    }
    int descriptor() const { return m_fd; }

    // Signs in as a guest of domain and enters the room under nick. False,
    // with a note on stderr, when a step fails.
    bool enter(const QString &host, int port, const QString &domain, const QString &room,
               const QString &nick)
    {
        if (!connectTo(host, port))
            return failed("connect");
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

    // Sends one line; returns when it was written.
    qint64 sendLine(const QString &name, const QString &text)
    {
        const qint64 at = now();
        send("<message type='groupchat' to='" + m_room + "'><body>" +
             text.toHtmlEscaped().toUtf8() + "</body><event xmlns='urn:tolvinar:chat' name='" +
             name.toUtf8() + "'/></message>");
        return at;
    }

    // Reads what has arrived, without waiting; false when the stream ended.
    bool readArrived()
    {
        char chunk[16384];
        for (;;) {
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                m_buffer.append(chunk, n);
                m_lastRead = now();
                continue;
            }
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
    }
    // Whether needle has arrived; drops what came up to its end, and keeps
    // that in m_seen for the caller to look at.
    bool takePast(const QByteArray &needle)
    {
        const qsizetype at = m_buffer.indexOf(needle);
        if (at < 0)
            return false;
        m_seen = m_buffer.left(at + needle.size());
        m_buffer.remove(0, at + needle.size());
        return true;
    }
    qint64 lastRead() const { return m_lastRead; }

    // The time the next groupchat line with this text arrived, or -1.
    qint64 awaitLine(const QString &text)
    {
        return readPast("<body>" + text.toHtmlEscaped().toUtf8() + "</body>") ? m_lastRead : -1;
    }

private:
    bool connectTo(const QString &host, int port)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints,
                          &found) != 0)
            return false;
        for (addrinfo *a = found; a && m_fd < 0; a = a->ai_next) {
            m_fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
            if (m_fd >= 0 && ::connect(m_fd, a->ai_addr, a->ai_addrlen) != 0) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
        ::freeaddrinfo(found);
        if (m_fd < 0)
            return false;
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return true;
    }
    void send(const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            sent += n;
        }
    }
    // Waits until needle has arrived, for the steps of entering.
    bool readPast(const QByteArray &needle, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!takePast(needle)) {
            pollfd p{m_fd, POLLIN, 0};
            const int left = ms - int(t.elapsed());
            if (left <= 0 || ::poll(&p, 1, left) <= 0 || !readArrived())
                return false;
        }
        return true;
    }
    bool failed(const char *step)
    {
        std::fprintf(stderr, "bench_chat: raw client: %s failed\n", step);
        return false;
    }

    int m_fd = -1;
    QByteArray m_buffer, m_seen, m_room;
    qint64 m_lastRead = 0;
};

// A raw client on a thread of its own, asleep in poll while it waits. The
// thread touches the socket only while it is timing or draining, never
// while the screens are being timed.
class RawWorker {
public:
    explicit RawWorker(int cpu)
    {
        m_thread = std::thread([this, cpu] {
            pinThisThread(cpu);
            loop();
        });
    }
    ~RawWorker()
    {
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

    RawClient client;

private:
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

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_task;
    bool m_done = true;
    bool m_quit = false;
};

// The second screen, alone in a child process. It tells the parent on its
// standard output: "U n" (users in the room), "L t" (a line shown at t), "R"
// (a raw client's line arrived), "H" (held). On "hold" it stops reading
// anything until "go", so it takes no core while the raw clients are timed.
int secondScreen()
{
    Screen b(QStringLiteral("Bench B"));
    b.changed = [&b, users = -1, lines = 0, raws = 0]() mutable {
        if (b.users() != users)
            std::printf("U %d\n", users = b.users());
        for (; lines < b.lines; ++lines)
            std::printf("L %lld\n", static_cast<long long>(b.lastAt));
        for (; raws < b.rawLines; ++raws)
            std::printf("R\n");
        std::fflush(stdout);
    };
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [] {
        char command[16];
        ssize_t n = ::read(STDIN_FILENO, command, sizeof command);
        if (n > 0 && command[0] == 'h') {
            std::printf("H\n");
            std::fflush(stdout);
            n = ::read(STDIN_FILENO, command, sizeof command); // blocks until "go"
        }
        if (n <= 0)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// The parent's view of the second screen.
class SecondScreen {
public:
    explicit SecondScreen(int cpu)
    {
        m_process.setChildProcessModifier([cpu] { pinThisThread(cpu); });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--second-screen")});
    }
    ~SecondScreen()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    void hold()
    {
        held = false;
        m_process.write("hold\n");
        m_process.waitForBytesWritten();
    }
    void go()
    {
        m_process.write("go\n");
        m_process.waitForBytesWritten();
    }

    int users = 0, lines = 0, rawLines = 0;
    qint64 lastAt = 0;
    bool held = false;

private:
    void read()
    {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("U "))
                users = line.mid(2).toInt();
            else if (line.startsWith("L ")) {
                lastAt = line.mid(2).toLongLong();
                ++lines;
            } else if (line == "R")
                ++rawLines;
            else if (line == "H")
                held = true;
        }
    }
    QProcess m_process;
};

struct Result {
    std::vector<double> sender, other;
};

void report(const char *what, const Result &r)
{
    std::printf("%-8s sender echo median %.3f ms, second client median %.3f ms (%zu lines)\n", what,
                median(r.sender), median(r.other), r.sender.size());
}
// One session: both screens and both raw clients enter the room, warmUp
// rounds and then count counted rounds, and everyone leaves.
bool session(int count, int warmUp, std::mt19937 &order, const Places &places, Result &screen,
             Result &floor)
{
    Screen a(QStringLiteral("Bench A"));
    SecondScreen b(places.second);
    if (!spinUntil([&] { return a.users() == 2 && b.users == 2; })) {
        std::fprintf(stderr, "bench_chat: the room did not fill\n");
        return false;
    }

    // Two raw guests join the same room on the same server.
    const QString host = qEnvironmentVariable("TOLVINAR_CHAT_HOST");
    const int port = qEnvironmentVariableIntValue("TOLVINAR_CHAT_PORT");
    const QString room = QStringLiteral("tolvinarroom@rooms.") + host;
    const QString guests = QStringLiteral("guest.") + host;
    RawWorker rawA(places.first), rawB(places.second);
    bool entered = false;
    rawA.run(
        [&] { entered = rawA.client.enter(host, port, guests, room, QStringLiteral("raw-a")); });
    if (entered)
        rawB.run([&] {
            entered = rawB.client.enter(host, port, guests, room, QStringLiteral("raw-b"));
        });
    if (!entered || !spinUntil([&] { return a.users() == 4 && b.users == 4; })) {
        std::fprintf(stderr, "bench_chat: the raw clients did not enter the room\n");
        return false;
    }
    RawClient &ra = rawA.client, &rb = rawB.client;

    // Each round sends one line through the first screen (field, send
    // button, the line shown on both screens) and one line of the same
    // size from the first raw client, under a message name the screens do
    // not show. Each side is timed while the other's copies of the line
    // wait unread and are drained after it; the second screen is held
    // while the raw clients are timed. The first rounds warm up and are
    // not counted.
    //
    // Which side goes first is shuffled, the same each run, as many
    // rounds one way as the other. The server pauses now and then (its
    // garbage collector, about once per four lines); with a fixed order
    // the pause falls in the same slot of every round and so on one side
    // only.
    std::vector<bool> screenFirst(size_t(warmUp + count));
    for (size_t k = 0; k < screenFirst.size(); ++k)
        screenFirst[k] = k % 2 == 0;
    std::shuffle(screenFirst.begin(), screenFirst.end(), order);
    bool ok = true;
    for (int i = -warmUp; i < count && ok; ++i) {
        const QString text = lineText(std::abs(i));
        const bool counted = i >= 0;
        auto screenLine = [&] {
            const int sa = a.lines, sb = b.lines;
            const qint64 t0 = now();
            a.chat->setTxtMesaj(text);
            a.chat->sendMessage_clickHandler();
            ok = ok && spinUntil([&] { return a.lines > sa && b.lines > sb; });
            if (ok && counted) {
                screen.sender.push_back((a.lastAt - t0) / 1e6);
                screen.other.push_back((b.lastAt - t0) / 1e6);
            }
            // The raw clients read their copies.
            qint64 drainA = 0, drainB = 0;
            rawB.post([&] { drainB = rb.awaitLine(text); });
            rawA.run([&] { drainA = ra.awaitLine(text); });
            rawB.wait();
            ok = ok && drainA >= 0 && drainB >= 0;
        };
        auto rawLine = [&] {
            const int sa = a.rawLines, sb = b.rawLines;
            b.hold();
            ok = ok && spinUntil([&] { return b.held; });
            qint64 t0 = 0, atA = -1, atB = -1;
            rawB.post([&] { atB = rb.awaitLine(text); });
            rawA.run([&] {
                t0 = ra.sendLine(kRawName, text);
                atA = ra.awaitLine(text);
            });
            rawB.wait();
            ok = ok && atA >= 0 && atB >= 0;
            if (ok && counted) {
                floor.sender.push_back((atA - t0) / 1e6);
                floor.other.push_back((atB - t0) / 1e6);
            }
            // The screens read their copies.
            b.go();
            ok = ok && spinUntil([&] { return a.rawLines > sa && b.rawLines > sb; });
        };
        if (screenFirst[size_t(i + warmUp)]) {
            screenLine();
            rawLine();
        } else {
            rawLine();
            screenLine();
        }
    }
    if (!ok)
        std::fprintf(stderr, "bench_chat: a line did not come back\n");
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--second-screen") == 0)
        return secondScreen();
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

    const Places places = placeClients();
    if (places.first >= 0) {
        pinThisThread(places.first);
        if (started) {
            QFile pid(state.filePath(QStringLiteral("server.pid")));
            if (pid.open(QIODevice::ReadOnly))
                ::sched_setaffinity(pid_t(pid.readAll().trimmed().toInt()), sizeof places.server,
                                    &places.server);
        }
        std::printf("cores: first device %d, second device %d, server the rest\n", places.first,
                    places.second);
    }

    // The room's occupants go out in an order of the server's choosing, the
    // same for a session's every line, and a client late in it waits longer
    // for each: every session brings a new order.
    const int sessions = 5, perSession = std::max(1, count / sessions);
    Result screen, floor;
    std::mt19937 order(20270101);
    bool ok = true;
    for (int s = 0; s < sessions && ok; ++s)
        ok = session(perSession, s == 0 ? 100 : 20, order, places, screen, floor);
    if (ok) {
        report("screen", screen);
        report("raw", floor);
        std::printf("ratio    sender %.2f, second client %.2f (goal: within 1.3)\n",
                    median(screen.sender) / median(floor.sender),
                    median(screen.other) / median(floor.other));
    }
    if (started) {
        QProcess::execute(QStringLiteral(TOLVINAR_SOURCE_DIR "/scripts/chat"),
                          {QStringLiteral("stop"), state.path()});
    }
    return ok ? 0 : 1;
}
