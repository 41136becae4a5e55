// Linked into the build's own executables other than the application
// (tests, benchmarks, fuzz replays): they do not sit beside the modules
// loaded on first use, so the modules' build folder joins their library
// paths as their application object is made.
#include <QCoreApplication>

namespace {
void useBuildModules()
{
    QCoreApplication::addLibraryPath(QStringLiteral(TOLVINAR_MODULE_DIR));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(useBuildModules)
