// Median round trip of one chat line over loopback, from send to the line
// arriving on the sender and on a second client: through two chat screens,
// against a raw groupchat echo of the same size through the same sessions.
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
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
const QString kMessage = QStringLiteral("CHAT_MESSAGE");

bool spinUntil(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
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

    // Each round sends one line through the screen (field, send button, the
    // line appended on both screens) and one raw groupchat echo of the same
    // size through the same two sessions and room, under a message name the
    // screens do not show. The first rounds warm up and are not counted.
    ChatRoom *ra = a.chat->room(), *rb = b.chat->room();
    const QString rawName = QStringLiteral("RAW_ECHO");
    int la = 0, lb = 0;
    qint64 atA = 0, atB = 0;
    QObject::connect(ra, &ChatRoom::messageReceived, [&](const QString &name) {
        if (name == rawName) {
            ++la;
            atA = clock.nsecsElapsed();
        }
    });
    QObject::connect(rb, &ChatRoom::messageReceived, [&](const QString &name) {
        if (name == rawName) {
            ++lb;
            atB = clock.nsecsElapsed();
        }
    });
    Result screen, raw;
    const int warmUp = 100;
    for (int i = -warmUp; i < count && ok; ++i) {
        const QString text = lineText(std::abs(i));
        const int sa = a.lines, sb = b.lines;
        qint64 t0 = clock.nsecsElapsed();
        a.chat->setTxtMesaj(text);
        a.chat->sendMessage_clickHandler();
        ok = spinUntil([&] { return a.lines > sa && b.lines > sb; });
        if (i >= 0) {
            screen.sender.push_back((a.lastAt - t0) / 1e6);
            screen.other.push_back((b.lastAt - t0) / 1e6);
        }
        const int ra0 = la, rb0 = lb;
        t0 = clock.nsecsElapsed();
        ra->sendMessage(rawName, text);
        ok = ok && spinUntil([&] { return la > ra0 && lb > rb0; });
        if (i >= 0) {
            raw.sender.push_back((atA - t0) / 1e6);
            raw.other.push_back((atB - t0) / 1e6);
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

    a.chat.reset();
    b.chat.reset();
    if (started) {
        QProcess::execute(QStringLiteral(TOLVINAR_SOURCE_DIR "/scripts/chat"),
                          {QStringLiteral("stop"), state.path()});
    }
    return 0;
}
