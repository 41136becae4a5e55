#include "LessonDownloader.h"

#include "main/database/SqLite.h"
#include "main/services/ContentPaths.h"
#include "main/services/Downloader.h"
#include "main/services/FileHelper.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"

#include <QFileInfo>
#include <QUrl>

namespace {
// A package whose unpacking does not create its folder is fetched again
// once; a third start ends the fetch without "success".
constexpr int kMaxStarts = 2;

QString segment(const QString &s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}
} // namespace

LessonDownloader::LessonDownloader(const LevelObj &level, QObject *parent)
    : QObject(parent), m_level(level)
{
    Navigator *nav = Navigator::current();
    View *view = nav ? nav->activeView() : nullptr;
    const ViewData *data = view ? view->data : nullptr;
    if (!data)
        return;
    m_mainLink = data->mainLink;
    m_content = data->contentFolder();
    m_user = data->user;
    if (!m_user)
        return;
    dbGuard([this] {
        SqLite db;
        m_mainLang = db.getLangByID(m_user->mainlang);
        m_learningLang = db.getLangByID(m_level.learninglangid);
    });
}

LessonDownloader::~LessonDownloader() = default;

bool LessonDownloader::pathsUsable() const
{
    // Language codes and level numbers come from the downloaded database and
    // become path segments on the disk.
    return m_user && m_mainLang && m_learningLang && isPlainFolderName(m_mainLang->ham) &&
           isPlainFolderName(m_learningLang->ham) && isPlainFolderName(QString::number(m_levelNo));
}

void LessonDownloader::indirici(int levelNo)
{
    if (m_ended)
        return;
    m_levelNo = levelNo;
    if (!pathsUsable()) {
        end();
        return;
    }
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
        ContentPaths::levelFolders(m_content, m_learningLang->ham, m_mainLang->ham, m_levelNo);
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
        target = m_content + u'/' + ContentPaths::soundFolder(m_learningLang->ham);
        address = QStringLiteral("mobile/") +
                  ContentPaths::soundFolder(segment(m_learningLang->ham)) + u'/' + level +
                  QStringLiteral(".zip");
        tag = QStringLiteral("ses");
        status = QStringLiteral("Sound Files Downloading");
        break;
    case Pictures:
        target = m_content + u'/' + ContentPaths::pictures;
        address = QStringLiteral("mobile/") + ContentPaths::pictureFolder(m_levelNo) +
                  QStringLiteral(".zip");
        tag = QStringLiteral("resim");
        status = QStringLiteral("Image Files Downloading");
        break;
    case MainTexts:
        target = m_content + u'/' + ContentPaths::texts;
        address = QStringLiteral("mobile/") + ContentPaths::textFolder(segment(m_mainLang->ham)) +
                  QStringLiteral(".zip");
        tag = QStringLiteral("mainntxt");
        status = QStringLiteral("Main Language Files Downloading");
        break;
    case LearningTexts:
    case PackageCount:
        target = m_content + u'/' + ContentPaths::texts;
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
    connect(d, &Downloader::ended, this, [this, d](bool) { onEnded(d); });
    m_active = d;
    d->indir(m_mainLink + address);
    d->name = tag;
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
    if (m_flags[Sounds] && m_flags[Pictures] && m_flags[MainTexts] && m_flags[LearningTexts])
        Q_EMIT success();
}

void LessonDownloader::rereadFlags()
{
    for (int p = 0; p < PackageCount; ++p)
        m_flags[p] = QFileInfo(flagFolder(Package(p))).isDir();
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
    deleteLater();
}
