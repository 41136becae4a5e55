#pragma once

#include "records/records.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Downloader;
class Label;
class ProgressBar;

// Brings one level's content onto the device, one package at a time:
// the level's sounds in the learning language ("ses"), its pictures
// ("resim"), all main-language texts ("mainntxt") and all learning-language
// texts ("learntxt"); a text package is skipped when its folder is there.
//
// At creation it copies the learner and the content locations (mainLink,
// mainFile, mainFolder) from the active view's ViewData; it writes nothing
// into it. It lives until its last package ends and then deletes itself;
// nothing cancels it, so callers hold it through a QPointer. "success" may
// come more than once from one fetch. A package whose unpacking does not
// yield its folder is fetched at most twice; the fetch then ends without
// "success".
class LessonDownloader : public QObject {
    Q_OBJECT
public:
    explicit LessonDownloader(const LevelObj &level, QObject *parent = nullptr);
    ~LessonDownloader() override;

    QPointer<ProgressBar> range;        // handed to every package's downloader
    QPointer<Label> txtdownloadingInfo; // shows which package is running

    // Starts the first package whose folder flag is false. Starts nothing
    // (and ends) when the languages or the level number cannot make paths.
    void indirici(int levelNo);

Q_SIGNALS:
    void success(); // after a package, when all four folders exist

private:
    enum Package { Sounds, Pictures, MainTexts, LearningTexts, PackageCount };

    void startNext();
    void start(Package p);
    void onUnpacked();
    void onEnded(Downloader *d);
    void rereadFlags();
    QString flagFolder(Package p) const;
    bool pathsUsable() const;
    void end();

    LevelObj m_level;
    QString m_mainLink;
    QString m_content; // mainFile/mainFolder
    std::optional<UserObj> m_user;
    std::optional<langObje> m_mainLang;
    std::optional<langObje> m_learningLang;
    int m_levelNo = 0;
    bool m_flags[PackageCount] = {false, false, false, false};
    int m_starts[PackageCount] = {0, 0, 0, 0};
    QPointer<Downloader> m_active; // the package in transfer
    bool m_ended = false;
};
