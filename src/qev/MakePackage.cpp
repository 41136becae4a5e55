/*
 * Builds the word rows of one level from two text files, the main language's and then the learning
 * language's. Construction starts the work; each loader's success leads to the next step, and
 * build() pairs the entries by position and stores them in one transaction. The object schedules
 * its own deletion at the end, so it must be created with new. Only a finished build emits
 * success(); stop() ends without a signal.
 */
#include "MakePackage.h"

#include "main/database/SqLite.h"
#include "main/services/ContentPaths.h"
#include "main/services/FileHelper.h"
#include "main/text/loadText.h"
#include "records/ViewData.h"

#include <QDir>

namespace {
constexpr int kWords = 40;
}

MakePackage::MakePackage(ViewData *data, QObject *parent) : QObject(parent)
{
    if (data) {
        m_user = data->user;
        m_learningLang = data->learnl;
        m_mainFile = data->mainFile;
        if (data->lessonNo)
            m_levelNo = *data->lessonNo;
    }
    // The order of the tests matters: the lambda dereferences m_user, so the database is opened
    // only once the user, language and lesson are known to be set.
    const bool ready = m_user && m_learningLang && data && data->lessonNo && dbGuard([this] {
                           m_db = std::make_unique<SqLite>();
                           m_mainLang = m_db->getLangByID(m_user->mainlang);
                       });
    // Language codes and level numbers come from the downloaded database and
    // become path segments on the disk.
    if (!ready || !m_mainLang || !isPlainFolderName(m_mainLang->ham) ||
        !isPlainFolderName(m_learningLang->ham) || !isPlainFolderName(QString::number(m_levelNo))) {
        stop();
        return;
    }
    loadMain();
}

MakePackage::~MakePackage() = default;

QString MakePackage::contentPath(const QString &relative) const
{
    return QDir::cleanPath(
        QDir(m_mainFile).absoluteFilePath(FileHelper::mainFolder + u'/' + relative));
}

void MakePackage::load(const QString &ham, void (MakePackage::*next)())
{
    auto *loader = new loadText(contentPath(ContentPaths::textFolder(ham) + u'/' +
                                            QString::number(m_levelNo) + QStringLiteral(".txt")),
                                this);
    // The loader now awaited; checkLoaded compares against it to recognise outdated checks.
    m_loader = loader;
    connect(loader, &loadText::success, this, next);
    // Queued after the loader's own attempt: a file that gave no event stops the build.
    QMetaObject::invokeMethod(
        this, [this, loader] { checkLoaded(loader); }, Qt::QueuedConnection);
}

void MakePackage::loadMain()
{
    load(m_mainLang->ham, &MakePackage::loadLearning);
}

void MakePackage::loadLearning()
{
    // An empty text still gives one empty entry, and a trailing @ adds an empty one at the end.
    m_mainEntries = m_loader->getData().split(u'@');
    // Deferred, because this runs inside the loader's own success signal.
    m_loader->deleteLater();
    load(m_learningLang->ham, &MakePackage::build);
}

void MakePackage::checkLoaded(loadText *loader)
{
    // Tested before the loader is used: one that was replaced may already be deleted, and only its
    // address is compared here.
    if (m_finished || loader != m_loader)
        return; // that file was read and the build moved on
    if (!loader->attempted()) {
        // Not tried yet, so look again on a later pass of the event loop.
        QMetaObject::invokeMethod(
            this, [this, loader] { checkLoaded(loader); }, Qt::QueuedConnection);
        return;
    }
    if (!loader->loaded())
        stop();
}

void MakePackage::build()
{
    m_learningEntries = m_loader->getData().split(u'@');
    m_loader->deleteLater();
    m_loader = nullptr;
    if (!paketYap(kWords)) {
        stop();
        return;
    }
    m_finished = true;
    Q_EMIT success();
    deleteLater();
}

bool MakePackage::paketYap(int n)
{
    // Too few entries fail the whole package before anything is written: 39 stop the build, while
    // with 41 the last is ignored.
    if (!m_db || !m_mainLang || !m_learningLang || n < 0 || m_mainEntries.size() < n ||
        m_learningEntries.size() < n)
        return false;
    const QString key =
        SqLite::wordLevel(m_mainLang->sortlang, m_learningLang->sortlang, m_levelNo);
    // One transaction: a reader finds either no rows or the whole package,
    // and a second build of the same level adds nothing.
    return dbGuard([&] {
        m_db->transaction([&] {
            // Leaves only the lambda, so rows that exist already do not count as a failure.
            if (m_db->wordsExist(m_user->id, key))
                return;
            for (int i = 1; i <= n; ++i) {
                qevObject q;
                q.userid = m_user->id;
                q.wordlevel = key;
                q.wordID = i;
                // Word numbers start at 1 and list positions at 0: word 40 takes entry 39 of both
                // lists, with 40.mp3 and 40.jpg.
                q.mainword = m_mainEntries.at(i - 1);
                q.learningword = m_learningEntries.at(i - 1);
                q.ses = contentPath(ContentPaths::soundFolder(m_learningLang->ham, m_levelNo) +
                                    u'/' + QString::number(i) + QStringLiteral(".mp3"));
                q.img = contentPath(ContentPaths::pictureFolder(m_levelNo) + u'/' +
                                    QString::number(i) + QStringLiteral(".jpg"));
                q.successpoint = 0;
                m_db->insertQevObject(q);
            }
        });
    });
}

void MakePackage::stop()
{
    if (m_finished)
        return;
    // From here on, checks still queued return at once.
    m_finished = true;
    m_loader = nullptr;
    deleteLater();
}
