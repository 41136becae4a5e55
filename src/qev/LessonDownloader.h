#pragma once

#include "main/services/Downloader.h"
#include "records/records.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Label;
class ProgressBar;
struct ViewData;

// Brings one level's content onto the device, one package at a time:
// the level's sounds in the learning language ("ses"), its pictures
// ("resim"), all main-language texts ("mainntxt") and all learning-language
// texts ("learntxt"); a text package is skipped when its folder is there
// with the level's text in it.
//
// At creation it copies the learner and the content locations (mainLink,
// mainFile, mainFolder) from the ViewData its opener hands it; it writes
// nothing into it. It lives until its last package ends and then deletes itself;
// nothing cancels it, so callers hold it through a QPointer. "success" may
// come more than once from one fetch. A package whose unpacking does not
// yield its folder is fetched at most twice; the fetch then ends without
// "success". A fetch that ends without "success" says why with "failed".
//
// One level's content is fetched by one fetch at a time: while one runs, a
// card opened for the same level follows it (`runningFor`, `follow`) instead
// of starting another.
class LessonDownloader : public QObject {
    Q_OBJECT
public:
    LessonDownloader(const LevelObj &level, const ViewData *data, QObject *parent = nullptr);
    ~LessonDownloader() override;

    QPointer<ProgressBar> range;        // handed to every package's downloader
    QPointer<Label> txtdownloadingInfo; // shows which package is running

    // Starts the first package whose folder flag is false. Starts nothing
    // (and ends) when the languages or the level number cannot make paths.
    void indirici(int levelNo);

    // Fetches all four packages again, each into a staging folder, and puts
    // them in place of the level's folders only once all four are whole;
    // then removes the learner's word rows of the level, so the level home
    // builds them from the new texts. "success" comes once, after that. A
    // failure leaves the level's folders and word rows as they were.
    void update(int levelNo);

    // The update's staging folders in the content folder start with this; one
    // left by a killed run is removed at the next start-up.
    static inline const QString stagingPrefix = QStringLiteral(".update-");

    // The fetch under way for a level's four folders (ContentPaths::
    // levelFolders), or null.
    static LessonDownloader *runningFor(const QStringList &levelFolders);
    // Shows this fetch on another bar and label from now on: the package in
    // transfer moves the bar, the label names it.
    void follow(ProgressBar *bar, Label *status);
    bool isUpdate() const { return m_updating; }
    bool succeeded() const { return m_succeeded; }

Q_SIGNALS:
    void success();                       // after a package, when all four folders exist
    void failed(Downloader::Failure why); // the fetch ended without "success"

private:
    enum Package { Sounds, Pictures, MainTexts, LearningTexts, PackageCount };

    void startNext();
    void start(Package p);
    void onUnpacked();
    void onEnded(Downloader *d);
    void rereadFlags();
    QString flagFolder(Package p) const;
    bool pathsUsable() const;
    // The common start of a download and an update: false when it ended at once.
    bool begin(int levelNo);
    bool allPresent() const;
    bool commitUpdate();
    void end();
    QString key() const;

    LevelObj m_level;
    QString m_mainLink;
    QString m_content;   // mainFile/mainFolder
    QString m_fetchRoot; // where packages land: m_content, or the update's staging
    std::optional<UserObj> m_user;
    std::optional<langObje> m_mainLang;
    std::optional<langObje> m_learningLang;
    int m_levelNo = 0;
    bool m_flags[PackageCount] = {false, false, false, false};
    int m_starts[PackageCount] = {0, 0, 0, 0};
    QPointer<Downloader> m_active; // the package in transfer
    QString m_statusText;          // what the label says of it
    QString m_key;                 // set while this fetch is the level's running one
    bool m_updating = false;
    bool m_ended = false;
    bool m_succeeded = false;
    Downloader::Failure m_failure = Downloader::Failure::None;
};
