#include "LessonDownloader.h"

#include "main/database/SqLite.h"
#include "main/services/ContentPaths.h"
#include "main/services/Downloader.h"
#include "main/services/FileHelper.h"
#include "platform/Controls.h"
#include "records/ViewData.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QUrl>

#include <cstdio>

namespace {
// A package whose unpacking does not create its folder is fetched again
// once; a third start ends the fetch without "success".
constexpr int kMaxStarts = 2;

QString segment(const QString &s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

// The fetches under way, by the level's folders.
QHash<QString, LessonDownloader *> &running()
{
    static QHash<QString, LessonDownloader *> fetches;
    return fetches;
}

QString folderKey(const QStringList &levelFolders)
{
    return levelFolders.join(u'\n');
}
} // namespace

LessonDownloader::LessonDownloader(const LevelObj &level, const ViewData *data, QObject *parent)
    : QObject(parent), m_level(level)
{
    if (!data)
        return;
    m_mainLink = data->mainLink;
    m_content = data->contentFolder();
    m_fetchRoot = m_content;
    m_user = data->user;
    if (!m_user)
        return;
    dbGuard([this] {
        SqLite db;
        m_mainLang = db.getLangByID(m_user->mainlang);
        m_learningLang = db.getLangByID(m_level.learninglangid);
    });
}

LessonDownloader::~LessonDownloader()
{
    if (!m_key.isEmpty())
        running().remove(m_key);
}

LessonDownloader *LessonDownloader::runningFor(const QStringList &levelFolders)
{
    return levelFolders.isEmpty() ? nullptr : running().value(folderKey(levelFolders));
}

QString LessonDownloader::key() const
{
    return folderKey(
        ContentPaths::levelFolders(m_content, m_learningLang->ham, m_mainLang->ham, m_levelNo));
}

void LessonDownloader::follow(ProgressBar *bar, Label *status)
{
    range = bar;
    txtdownloadingInfo = status;
    if (m_active)
        m_active->range = bar;
    if (status)
        status->setText(m_statusText);
}

bool LessonDownloader::pathsUsable() const
{
    // Language codes and level numbers come from the downloaded database and
    // become path segments on the disk.
    return m_user && m_mainLang && m_learningLang && isPlainFolderName(m_mainLang->ham) &&
           isPlainFolderName(m_learningLang->ham) && isPlainFolderName(QString::number(m_levelNo));
}

bool LessonDownloader::begin(int levelNo)
{
    if (m_ended)
        return false;
    m_levelNo = levelNo;
    if (!pathsUsable()) {
        m_failure = Downloader::Failure::Local;
        end();
        return false;
    }
    // Cards follow this fetch rather than start another: two would each
    // fetch all of it, and the later update would remove the level's word
    // rows again after the learner had played with what the first brought.
    const QString k = key();
    if (!running().contains(k)) {
        m_key = k;
        running().insert(m_key, this);
    }
    return true;
}

void LessonDownloader::indirici(int levelNo)
{
    if (!begin(levelNo))
        return;
    startNext();
    if (!m_active)
        end();
}

void LessonDownloader::update(int levelNo)
{
    m_updating = true;
    if (!begin(levelNo))
        return;
    // Inside the content folder, so that putting the packages in place is a
    // rename on the same file system.
    const QString staging = m_content + u'/' + stagingPrefix +
                            QString::number(QRandomGenerator::global()->generate64(), 36);
    if (!QDir().mkpath(staging)) {
        m_failure = Downloader::Failure::Local;
        end();
        return;
    }
    m_fetchRoot = staging;
    startNext();
    if (!m_active)
        end();
}

void LessonDownloader::startNext()
{
    m_active = nullptr;
    for (int p = 0; p < PackageCount; ++p) {
        if (!m_flags[p]) {
            start(Package(p));
            return;
        }
    }
}

QString LessonDownloader::flagFolder(Package p) const
{
    const QStringList folders =
        ContentPaths::levelFolders(m_fetchRoot, m_learningLang->ham, m_mainLang->ham, m_levelNo);
    return folders.at(p < PackageCount ? p : LearningTexts);
}

void LessonDownloader::start(Package p)
{
    if (++m_starts[p] > kMaxStarts)
        return; // m_active stays empty: the fetch ends with this package
    const QString level = QString::number(m_levelNo);
    QString target, address, tag, status;
    switch (p) {
    case Sounds:
        target = m_fetchRoot + u'/' + ContentPaths::soundFolder(m_learningLang->ham);
        address = QStringLiteral("mobile/") +
                  ContentPaths::soundFolder(segment(m_learningLang->ham)) + u'/' + level +
                  QStringLiteral(".zip");
        tag = QStringLiteral("ses");
        status = QStringLiteral("Sound Files Downloading");
        break;
    case Pictures:
        target = m_fetchRoot + u'/' + ContentPaths::pictures;
        address = QStringLiteral("mobile/") + ContentPaths::pictureFolder(m_levelNo) +
                  QStringLiteral(".zip");
        tag = QStringLiteral("resim");
        status = QStringLiteral("Image Files Downloading");
        break;
    case MainTexts:
        target = m_fetchRoot + u'/' + ContentPaths::texts;
        address = QStringLiteral("mobile/") + ContentPaths::textFolder(segment(m_mainLang->ham)) +
                  QStringLiteral(".zip");
        tag = QStringLiteral("mainntxt");
        status = QStringLiteral("Main Language Files Downloading");
        break;
    case LearningTexts:
    case PackageCount:
        target = m_fetchRoot + u'/' + ContentPaths::texts;
        address = QStringLiteral("mobile/") +
                  ContentPaths::textFolder(segment(m_learningLang->ham)) + QStringLiteral(".zip");
        tag = QStringLiteral("learntxt");
        status = QStringLiteral("Learning Language Files Downloading");
        break;
    }

    auto *d = new Downloader(target, this);
    if (range)
        d->range = range;
    connect(d, &Downloader::zipsuccess, this, &LessonDownloader::onUnpacked);
    connect(d, &Downloader::ended, this, [this, d](bool unpacked) {
        if (!unpacked && m_failure == Downloader::Failure::None)
            m_failure = d->failure();
        onEnded(d);
    });
    m_active = d;
    d->indir(m_mainLink + address);
    d->name = tag;
    m_statusText = status;
    if (txtdownloadingInfo)
        txtdownloadingInfo->setText(status);
}

void LessonDownloader::onUnpacked()
{
    const auto *d = qobject_cast<Downloader *>(sender());
    if (!d)
        return;
    static const QString tags[PackageCount] = {QStringLiteral("ses"), QStringLiteral("resim"),
                                               QStringLiteral("mainntxt"),
                                               QStringLiteral("learntxt")};
    for (int p = 0; p < PackageCount; ++p)
        if (d->name == tags[p])
            m_flags[p] = true;
    startNext();
    rereadFlags();
    if (!allPresent())
        return;
    if (m_fetchRoot != m_content) {
        if (m_succeeded)
            return;
        if (!commitUpdate()) {
            m_failure = Downloader::Failure::Local;
            return;
        }
        // The level home builds the rows again from the new texts.
        dbGuard([this] {
            SqLite db;
            db.removeDBVariables(m_level);
        });
    }
    m_succeeded = true;
    Q_EMIT success();
}

bool LessonDownloader::allPresent() const
{
    return m_flags[Sounds] && m_flags[Pictures] && m_flags[MainTexts] && m_flags[LearningTexts];
}

void LessonDownloader::rereadFlags()
{
    for (int p = 0; p < PackageCount; ++p)
        m_flags[p] = ContentPaths::levelFolderPresent(flagFolder(Package(p)), p, m_levelNo);
}

// Puts the four staged folders in place of the level's: each old one is
// moved aside into the staging folder, the new one renamed in. If any rename
// fails, every rename done is undone, so the level stays as it was.
bool LessonDownloader::commitUpdate()
{
    const QStringList fresh =
        ContentPaths::levelFolders(m_fetchRoot, m_learningLang->ham, m_mainLang->ham, m_levelNo);
    const QStringList live =
        ContentPaths::levelFolders(m_content, m_learningLang->ham, m_mainLang->ham, m_levelNo);
    const QString aside = m_fetchRoot + QStringLiteral("/.replaced");
    if (!QDir().mkpath(aside))
        return false;
    QList<QPair<QString, QString>> undo;
    auto move = [&undo](const QString &from, const QString &to) {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()))
            return false;
        undo.prepend({to, from});
        return true;
    };
    bool ok = true;
    for (int p = 0; p < PackageCount && ok; ++p) {
        if (live.indexOf(live.at(p)) < p)
            continue; // the same folder twice: main and learning language share their texts
        const QFileInfo old(live.at(p));
        ok = QDir().mkpath(old.absolutePath());
        if (ok && (old.exists() || old.isSymLink()))
            ok = move(live.at(p), aside + u'/' + QString::number(p));
        ok = ok && move(fresh.at(p), live.at(p));
    }
    if (!ok) {
        for (const auto &[from, to] : std::as_const(undo))
            std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    }
    return ok;
}

void LessonDownloader::onEnded(Downloader *d)
{
    // A later package is already running: the fetch goes on with it.
    if (m_active && m_active != d)
        return;
    end();
}

void LessonDownloader::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_active = nullptr;
    if (!m_key.isEmpty()) {
        running().remove(m_key);
        m_key.clear();
    }
    // The staging folder holds what was fetched, or what was replaced.
    if (m_fetchRoot != m_content && !m_fetchRoot.isEmpty())
        QDir(m_fetchRoot).removeRecursively();
    // Every package came whole, yet the level's folders are not all there:
    // the server's packages do not hold this level.
    if (!m_succeeded)
        Q_EMIT failed(m_failure == Downloader::Failure::None ? Downloader::Failure::Missing
                                                             : m_failure);
    deleteLater();
}
