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

#include <QDir>
#include <QFile>
#include <QFileInfo>

Start::Start(QObject *parent) : View(parent) {}
Start::~Start() = default;

QString Start::statusText() const
{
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
    begin();
}

void Start::begin()
{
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
    for (const QString suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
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
        if (!unpacked)
            setState(false, true,
                     downloader->failure() == Downloader::Failure::Network ? Cause::Connection
                                                                           : Cause::Unreadable);
        else if (!QFileInfo::exists(SqLite::databasePath()))
            setState(false, true, Cause::Unreadable);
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
    if (!content.exists())
        return; // the content folder could not be made: stay here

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
        if (e.unreadableFile()) {
            unreadable();
            return;
        }
        m_db.reset();
        setState(false, true, Cause::Unreadable);
        return;
    }
    const qsizetype soundFolders =
        QDir(content.filePath(ContentPaths::sounds))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
            .size();
    // The first screen is there at once: this push has no transition.
    if (user && level && soundFolders > 0) {
        d->levelobje = level;
        d->lessonNo = level->levelno;
        d->mainl = mainl;
        d->learnl = learnl;
        d->user = user;
        m_pushed = QStringLiteral("giris");
        nav->push<giris>(d, Transition::None);
    } else if (user) {
        d->user = user;
        m_pushed = QStringLiteral("Konular");
        nav->push<Konular>(d, Transition::None);
    } else {
        m_pushed = QStringLiteral("Member_Ship");
        nav->push<Member_Ship>(d, Transition::None);
    }
}
