#include "Start.h"

#include "Konular.h"
#include "Member_Ship.h"
#include "giris.h"
#include "main/database/SqLite.h"
#include "main/services/Downloader.h"
#include "main/services/FileHelper.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "records/ViewData.h"

#include <QDir>
#include <QFileInfo>

Start::Start(QObject *parent) : View(parent) {}
Start::~Start() = default;

QString Start::statusText() const
{
    if (m_failed)
        return Texts::alert("DB_DOWNLOAD_FAILED");
    if (m_downloading)
        return Texts::alert("DB_DOWNLOADING");
    return {};
}

QString Start::retryText() const
{
    return Texts::button("RETRY");
}

void Start::setState(bool downloading, bool failed)
{
    m_downloading = downloading;
    m_failed = failed;
    Q_EMIT stateChanged();
}

void Start::onCreationComplete()
{
    FileHelper folders(Device::storageFolder());
    // Set the locale before anything is pushed, so every screen is built under it.
    Texts::setLocale(Texts::localeFor(Device::preferredLanguages()));
    if (QFileInfo::exists(SqLite::databasePath()))
        chooseFirstScreen();
    else
        fetchDatabase();
}

void Start::fetchDatabase()
{
    setState(true, false);
    m_range.setValue(0);
    auto *downloader = new Downloader(SqLite::databaseFolder());
    downloader->range = &m_range;
    connect(downloader, &Downloader::zipsuccess, this, [this] {
        setState(false, false);
        chooseFirstScreen();
    });
    // No "zipsuccess": let the learner try again.
    connect(downloader, &Downloader::ended, this, [this](bool unpacked) {
        if (!unpacked || !QFileInfo::exists(SqLite::databasePath()))
            setState(false, true);
    });
    downloader->indir(Settings::contentUrl() + databasePackage);
}

void Start::btnRetry_clickHandler()
{
    if (m_downloading || !m_pushed.isEmpty())
        return;
    fetchDatabase();
}

void Start::chooseFirstScreen()
{
    if (!QFileInfo::exists(SqLite::databasePath())) {
        setState(false, true);
        return;
    }
    Navigator *nav = navigator();
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &) {
        setState(false, true);
        return;
    }
    ViewData *d = nav->newSession();
    d->mainLink = Settings::contentUrl();
    d->mainFile = Device::storageFolder();
    d->mainFolder = FileHelper::mainFolder;

    const QDir content(d->contentFolder());
    if (!content.exists())
        return; // the content folder could not be made: stay here

    dbGuard([&] {
        const std::optional<UserObj> user = m_db->activeMemberExists();
        const std::optional<LevelObj> level = m_db->getActiveLevel();
        const qsizetype soundFolders =
            QDir(content.filePath(QStringLiteral("sesler")))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .size();
        if (user && level && soundFolders > 0) {
            d->levelobje = level;
            d->lessonNo = level->levelno;
            d->mainl = m_db->getLangByID(user->mainlang);
            d->learnl = m_db->getLangByID(level->learninglangid);
            d->user = user;
            m_pushed = QStringLiteral("giris");
            nav->push<giris>(d);
        } else if (user) {
            d->user = user;
            m_pushed = QStringLiteral("Konular");
            nav->push<Konular>(d);
        } else {
            m_pushed = QStringLiteral("Member_Ship");
            nav->push<Member_Ship>(d);
        }
    });
}
