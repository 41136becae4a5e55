#include "lessonCart.h"

#include "main/database/SqLite.h"
#include "main/services/ContentPaths.h"
#include "main/services/FileHelper.h"
#include "platform/Device.h"
#include "platform/Texts.h"
#include "qev/LessonDownloader.h"
#include "records/ViewData.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

lessonCart::lessonCart(QObject *parent) : PopUp(parent) {}
lessonCart::~lessonCart() = default;

void lessonCart::show(const LevelObj &level)
{
    m_level = level;
    dbGuard([&] {
        m_db = std::make_unique<SqLite>();
        m_learningLang = m_db->getLangByID(level.learninglangid);
        if (veriler && veriler->user)
            m_mainLang = m_db->getLangByID(veriler->user->mainlang);
    });
    setOpeningState();
    Q_EMIT levelChanged();
    open();
}

QStringList lessonCart::contentFolders() const
{
    if (!veriler || !m_learningLang || !m_mainLang)
        return {};
    const QString learning = m_learningLang->ham;
    const QString main = m_mainLang->ham;
    // These names come from the downloaded database and become path segments
    // of folders that an update deletes.
    if (m_level.levelno <= 0 || !isPlainFolderName(learning) || !isPlainFolderName(main))
        return {};
    return ContentPaths::levelFolders(veriler->contentFolder(), learning, main, m_level.levelno);
}

bool lessonCart::lessonExistsOnRealPath() const
{
    const QStringList folders = contentFolders();
    return !folders.isEmpty() && QFileInfo(folders.first()).isDir();
}

void lessonCart::setOpeningState()
{
    const QStringList folders = contentFolders();
    bool complete = !folders.isEmpty();
    for (int i = 0; i < folders.size(); ++i)
        complete = complete && ContentPaths::levelFolderPresent(folders.at(i), i, m_level.levelno);
    // Sounds on the device: the content can be updated, and started once
    // all of it is there. No sounds: download first.
    const bool sounds = lessonExistsOnRealPath();
    m_rngLoadVisible = !sounds;
    m_btnLoadVisible = !sounds;
    m_btnLoadEnabled = !folders.isEmpty();
    m_btnUpdateVisible = sounds;
    m_btnUpdateEnabled = sounds;
    m_btnStartEnabled = complete;
    Q_EMIT stateChanged();
}

void lessonCart::btnLoad_clickHandler()
{
    if (!m_btnLoadVisible || !m_btnLoadEnabled)
        return;
    download();
}

LessonDownloader *lessonCart::newFetcher(bool updating)
{
    auto *fetcher = new LessonDownloader(m_level, veriler);
    listenTo(fetcher, updating);
    return fetcher;
}

void lessonCart::listenTo(LessonDownloader *fetcher, bool updating)
{
    fetcher->range = &m_range;
    fetcher->txtdownloadingInfo = &m_status;
    // "success" may come twice from one fetch; the ready state is the same both times.
    connect(fetcher, &LessonDownloader::success, this, &lessonCart::onLessonReady);
    connect(fetcher, &LessonDownloader::failed, this,
            [this, updating, fetcher](Downloader::Failure why) {
                onFetchFailed(why, updating, fetcher->isUpdate());
            });
    m_message.clear();
    m_range.setValue(0);
    m_rngLoadVisible = true;
}

bool lessonCart::followRunningFetch(bool updating)
{
    // A card closed while its fetch ran leaves the fetch going; this card
    // shows that one to its end instead of starting a second.
    LessonDownloader *fetcher = LessonDownloader::runningFor(contentFolders());
    if (!fetcher)
        return false;
    listenTo(fetcher, updating);
    fetcher->follow(&m_range, &m_status);
    if (fetcher->succeeded())
        onLessonReady();
    else
        Q_EMIT stateChanged();
    return true;
}

void lessonCart::download()
{
    if (contentFolders().isEmpty())
        return;
    m_btnLoadEnabled = false;
    if (followRunningFetch(false))
        return;
    LessonDownloader *fetcher = newFetcher(false);
    Q_EMIT stateChanged();
    fetcher->indirici(m_level.levelno);
}

void lessonCart::onFetchFailed(Downloader::Failure why, bool updating, bool wasUpdate)
{
    const char *key = "LEVEL_SERVER_FAILED";
    switch (why) {
    case Downloader::Failure::Missing:
        key = "LEVEL_NOT_AVAILABLE";
        break;
    case Downloader::Failure::Network:
        key = "LEVEL_NO_CONNECTION";
        break;
    case Downloader::Failure::Local:
        key = "LEVEL_CANNOT_SAVE";
        break;
    case Downloader::Failure::None:
    case Downloader::Failure::Server:
    case Downloader::Failure::Damaged:
        break;
    }
    m_message = Texts::alert(key);
    if (wasUpdate)
        m_message += u' ' + Texts::alert("LEVEL_UPDATE_KEPT");
    // The bar and the package's status no longer say anything true.
    m_rngLoadVisible = false;
    m_range.setValue(0);
    m_status.setText(QString());
    // A way on: the same button again.
    if (updating)
        m_btnUpdateEnabled = true;
    else
        m_btnLoadEnabled = true;
    Q_EMIT stateChanged();
}

void lessonCart::onLessonReady()
{
    m_rngLoadVisible = false;
    m_btnStartEnabled = true;
    m_btnLoadEnabled = true;
    m_btnLoadVisible = false;
    m_btnUpdateVisible = true;
    m_btnUpdateEnabled = false;
    m_message.clear();
    Q_EMIT stateChanged();
}

void lessonCart::btnUpdate_clickHandler()
{
    const QStringList folders = contentFolders();
    if (!m_btnUpdateVisible || !m_btnUpdateEnabled || folders.isEmpty())
        return;
    m_btnUpdateEnabled = false;
    m_btnLoadEnabled = false;
    if (followRunningFetch(true))
        return;
    // The level's folders and word rows stay until all four new packages are
    // whole; the fetcher then replaces them. The level stays playable
    // meanwhile, and a failed update leaves it as it was.
    LessonDownloader *fetcher = newFetcher(true);
    m_status.setText(QString());
    Q_EMIT stateChanged();
    fetcher->update(m_level.levelno);
}

void lessonCart::btnStart_clickHandler()
{
    if (!m_btnStartEnabled || !isOpen())
        return;
    close(true);
    if (m_db)
        dbGuard([&] { m_db->updateActiveLevel(m_level); });
}

void lessonCart::kapat_clickHandler()
{
    close(false);
}

QString lessonCart::lblTitle() const
{
    return Texts::alert("LEVEL_TITLE", {QString::number(m_level.levelno)});
}

QString lessonCart::lblLang() const
{
    if (!m_learningLang)
        return {};
    return Device::languageCode() == QStringLiteral("tr") ? m_learningLang->show
                                                          : m_learningLang->eng;
}

QString lessonCart::txtLevel() const
{
    return Texts::alert("LEVEL_POINTS",
                        {QString::number(std::min(m_level.levelpoint, LevelObj::fullMark))});
}

QString lessonCart::txtLesson() const
{
    return Device::languageCode() == QStringLiteral("tr") ? m_level.title : QString();
}

QString lessonCart::txtSize() const
{
    return m_btnStartEnabled ? Texts::alert("LEVEL_CONTENT_READY")
                             : Texts::alert("LEVEL_CONTENT_MISSING");
}
