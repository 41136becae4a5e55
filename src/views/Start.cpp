#include "Start.h"

#include "Konular.h"
#include "Member_Ship.h"
#include "giris.h"
#include "main/database/SqLite.h"
#include "main/services/ContentPaths.h"
#include "main/services/Downloader.h"
#include "main/services/FileHelper.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "records/ViewData.h"

#include "main/services/Zip.h"
#include "qev/LessonDownloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Why a folder cannot be made, for the learner: a file in its place, a
// folder on the way that cannot be written to, or the system said no.
QString folderProblem(const QString &folder)
{
    QString path = QDir::cleanPath(folder);
    QString reason = Texts::alert("STORAGE_REFUSED");
    while (!path.isEmpty()) {
        const QFileInfo at(path);
        if (at.exists() || at.isSymLink()) {
            if (!at.isDir() && path == QDir::cleanPath(folder))
                reason = Texts::alert("STORAGE_FILE_IS_THERE");
            else if (!at.isDir())
                reason = Texts::alert("STORAGE_FILE_IN_THE_WAY", {path});
            else if (!at.isWritable())
                reason = Texts::alert("STORAGE_READ_ONLY", {path});
            break;
        }
        const QString up = at.path();
        if (up == path)
            break;
        path = up;
    }
    return Texts::alert("STORAGE_FOLDER_FAILED", {QDir::toNativeSeparators(folder), reason});
}
} // namespace

Start::Start(QObject *parent) : View(parent) {}

Start::FirstScreen Start::firstScreenFor(bool user, bool level, qsizetype soundFolders)
{
    if (user && level && soundFolders > 0)
        return FirstScreen::LevelHome;
    return user ? FirstScreen::LevelList : FirstScreen::Membership;
}

qsizetype Start::soundFolderCount(const QDir &content)
{
    return QDir(content.filePath(ContentPaths::sounds))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .size();
}

QStringList Start::firstScreenUis(SqLite &db)
{
    // A missing content folder is made by the start-up, empty.
    const QDir content(Device::storageFolder() + u'/' + FileHelper::mainFolder);
    bool user = false, level = false;
    if (!dbGuard([&] {
            user = db.activeMemberExists().has_value();
            level = user && db.getActiveLevel().has_value();
        }))
        return {};
    switch (firstScreenFor(user, level, soundFolderCount(content))) {
    case FirstScreen::LevelHome:
        return {uiPathOf(giris::staticMetaObject)};
    case FirstScreen::LevelList:
        return {uiPathOf(Konular::staticMetaObject)};
    case FirstScreen::Membership:
        break;
    }
    return {uiPathOf(Member_Ship::staticMetaObject), Member_Ship::firstPanelUi()};
}
Start::~Start() = default;

QString Start::statusText() const
{
    if (m_failed && m_cause == Cause::Storage)
        return m_storageProblem;
    if (m_failed)
        return Texts::alert(m_cause == Cause::Connection ? "DB_DOWNLOAD_FAILED" : "DB_UNREADABLE");
    if (m_downloading)
        return Texts::alert("DB_DOWNLOADING");
    return {};
}

QString Start::retryText() const
{
    return Texts::button("RETRY");
}

void Start::setState(bool downloading, bool failed, Cause cause)
{
    m_downloading = downloading;
    m_failed = failed;
    m_cause = cause;
    Q_EMIT stateChanged();
}

void Start::onCreationComplete()
{
    FileHelper folders(Device::storageFolder());
    // Set the locale before anything is pushed, so every screen is built under it.
    Texts::setLocale(Texts::localeFor(Device::preferredLanguages()));
    // Once per run of the application: an update still running (a reset
    // all brings a new start view) must keep its staging folder.
    static bool stagingCleared = false;
    if (!stagingCleared) {
        stagingCleared = true;
        const QDir content(Device::storageFolder() + u'/' + FileHelper::mainFolder);
        // The prefix compared by hand: a name filter would build a regular
        // expression, and with it the pattern library, at every start.
        const QStringList folders =
            content.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : folders) {
            if (name.startsWith(LessonDownloader::stagingPrefix))
                QDir(content.filePath(name)).removeRecursively();
        }
    }
    begin();
}

// The content folder and the database folder; a failure names the folder
// and why, since without them the start-up cannot go on.
bool Start::prepareFolders()
{
    const QString content = Device::storageFolder() + u'/' + FileHelper::mainFolder;
    if (!QFileInfo(content).isDir()) {
        FileHelper again(Device::storageFolder());
    }
    for (const QString &folder : {content, SqLite::databaseFolder()}) {
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            m_storageProblem = folderProblem(folder);
            setState(false, true, Cause::Storage);
            return false;
        }
    }
    return true;
}

// What a killed or a useless database fetch left in the database folder: the
// archive, its download's temporary, the unpacking's staging folder, and,
// while there is no database, whatever a package without it unpacked. Files
// set aside as unreadable stay: they may hold a learner's progress.
void Start::clearDatabaseFolder()
{
    const QString folder = SqLite::databaseFolder();
    // Never the documents folder itself, whatever the application id.
    if (QDir::cleanPath(folder) == QDir::cleanPath(Device::documentsFolder()) ||
        Device::appId().isEmpty())
        return;
    const QDir dir(folder);
    const bool database = QFileInfo::exists(SqLite::databasePath());
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const bool leftover = name == QStringLiteral("file.zip") ||
                              name.startsWith(QStringLiteral("file.zip.")) ||
                              name == Zip::stagingName;
        if (!leftover && (database || name.startsWith(SqLite::dbName)))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

void Start::begin()
{
    if (!prepareFolders())
        return;
    clearDatabaseFolder();
    if (QFileInfo::exists(SqLite::databasePath()))
        chooseFirstScreen();
    else
        fetchDatabase();
}

void Start::setAsideDatabase()
{
    // Kept beside, not deleted: it may still hold a learner's progress.
    m_db.reset();
    const QString path = SqLite::databasePath();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString aside = path + QStringLiteral(".unreadable") + suffix;
        QFile::remove(aside);
        if (QFileInfo::exists(path + suffix) && !QFile::rename(path + suffix, aside))
            QFile::remove(path + suffix);
    }
}

void Start::fetchDatabase()
{
    // A log left by an earlier file must not be applied to the new one.
    QFile::remove(SqLite::databasePath() + QStringLiteral("-wal"));
    QFile::remove(SqLite::databasePath() + QStringLiteral("-shm"));
    setState(true, false);
    m_range.setValue(0);
    auto *downloader = new Downloader(SqLite::databaseFolder());
    downloader->range = &m_range;
    connect(downloader, &Downloader::zipsuccess, this, [this] {
        setState(false, false);
        m_fresh = true;
        chooseFirstScreen();
    });
    // No "zipsuccess": let the learner try again.
    connect(downloader, &Downloader::ended, this, [this, downloader](bool unpacked) {
        if (!unpacked && downloader->failure() == Downloader::Failure::Local) {
            m_storageProblem = folderProblem(SqLite::databaseFolder());
            setState(false, true, Cause::Storage);
        } else if (!unpacked) {
            setState(false, true,
                     downloader->failure() == Downloader::Failure::Network ? Cause::Connection
                                                                           : Cause::Unreadable);
        } else if (!QFileInfo::exists(SqLite::databasePath())) {
            clearDatabaseFolder(); // a package without the database
            setState(false, true, Cause::Unreadable);
        }
    });
    downloader->indir(Settings::contentUrl() + databasePackage);
}

void Start::btnRetry_clickHandler()
{
    if (m_downloading || !m_pushed.isEmpty())
        return;
    begin();
}

void Start::chooseFirstScreen()
{
    const bool fresh = m_fresh;
    m_fresh = false;
    if (!QFileInfo::exists(SqLite::databasePath())) {
        setState(false, true, Cause::Unreadable);
        return;
    }
    // A file that is not a usable database is treated like a missing one:
    // fetched again once; a freshly fetched one that is no better stops here.
    auto unreadable = [&] {
        setAsideDatabase();
        if (fresh)
            setState(false, true, Cause::Unreadable);
        else
            fetchDatabase();
    };
    Navigator *nav = navigator();
    try {
        m_db = std::make_unique<SqLite>();
        if (!m_db->tablesPresent()) {
            unreadable();
            return;
        }
    } catch (const DbError &e) {
        traceDbError(e);
        if (e.unreadableFile()) {
            unreadable();
            return;
        }
        m_db.reset();
        setState(false, true, Cause::Unreadable); // busy or locked: try again later
        return;
    }
    ViewData *d = nav->newSession();
    d->mainLink = Settings::contentUrl();
    d->mainFile = Device::storageFolder();
    d->mainFolder = FileHelper::mainFolder;

    const QDir content(d->contentFolder());
    if (!content.exists()) {
        // The content folder went away or could not be made: stay here, say why.
        m_storageProblem = folderProblem(content.path());
        setState(false, true, Cause::Storage);
        return;
    }

    std::optional<UserObj> user;
    std::optional<LevelObj> level;
    std::optional<langObje> mainl, learnl;
    try {
        user = m_db->activeMemberExists();
        level = m_db->getActiveLevel();
        if (user && level) {
            mainl = m_db->getLangByID(user->mainlang);
            learnl = m_db->getLangByID(level->learninglangid);
        }
    } catch (const DbError &e) {
        traceDbError(e);
        if (e.unreadableFile()) {
            unreadable();
            return;
        }
        m_db.reset();
        setState(false, true, Cause::Unreadable);
        return;
    }
    const FirstScreen screen =
        firstScreenFor(user.has_value(), level.has_value(), soundFolderCount(content));
    // The first screen is there at once: this push has no transition.
    if (screen == FirstScreen::LevelHome) {
        d->levelobje = level;
        d->lessonNo = level->levelno;
        d->mainl = mainl;
        d->learnl = learnl;
        d->user = user;
        m_pushed = QStringLiteral("giris");
        nav->push<giris>(d, Transition::None);
    } else if (screen == FirstScreen::LevelList) {
        d->user = user;
        m_pushed = QStringLiteral("Konular");
        nav->push<Konular>(d, Transition::None);
    } else {
        m_pushed = QStringLiteral("Member_Ship");
        nav->push<Member_Ship>(d, Transition::None);
    }
}
