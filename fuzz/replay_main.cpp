// Replays a corpus through a fuzz entry point: fuzz_replay <target> <folder>...
// Built with the normal compiler, so the suite checks every seed on each run.
#include "FuzzTargets.h"

#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <cstring>

// Exit codes tell the outcomes apart: 2 for bad arguments, 1 for an unreadable file or no input at
// all, 0 when every input came back from the entry point. A broken invariant aborts the process
// instead.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s unpack|leveltext|wordpackage <folder>...\n", argv[0]);
        return 2;
    }
    void (*entry)(const uint8_t *, size_t) = nullptr;
    if (std::strcmp(argv[1], "unpack") == 0)
        entry = fuzzUnpack;
    else if (std::strcmp(argv[1], "leveltext") == 0)
        entry = fuzzLevelText;
    else if (std::strcmp(argv[1], "wordpackage") == 0)
        entry = fuzzWordPackage;
    if (!entry) {
        std::fprintf(stderr, "unknown target %s\n", argv[1]);
        return 2;
    }
    fuzzSetUp();
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        // Without the Subdirectories flag, only files directly in the folder are replayed.
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            entry(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++count;
        }
    }
    std::printf("%s: %d inputs replayed\n", argv[1], count);
    // A missing or empty folder yields no files and no error, so a total of zero has to fail the
    // run. One empty folder beside a filled one still passes.
    return count > 0 ? 0 : 1;
}
