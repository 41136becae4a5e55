#pragma once

#include "main/services/Downloader.h"
#include "platform/Controls.h"
#include "platform/PopUp.h"
#include "platform/View.h"
#include "records/records.h"

#include <QString>
#include <QStringList>

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

struct ViewData;
class SqLite;
class LessonDownloader;

// The level card: downloads or updates a level's content and starts the
// level. Closes with commit true when the learner starts the level.
class lessonCart : public PopUp {
    Q_OBJECT
    QML_NAMED_ELEMENT(LessonCart)
    QML_UNCREATABLE("shown by the level list")
    Q_PROPERTY(ProgressBar *rngLoad READ rngLoad CONSTANT)
    Q_PROPERTY(Label *txtDownload READ txtDownload CONSTANT)
    Q_PROPERTY(bool rngLoadVisible READ rngLoadVisible NOTIFY stateChanged)
    Q_PROPERTY(bool btnLoadVisible READ btnLoadVisible NOTIFY stateChanged)
    Q_PROPERTY(bool btnLoadEnabled READ btnLoadEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool btnUpdateVisible READ btnUpdateVisible NOTIFY stateChanged)
    Q_PROPERTY(bool btnUpdateEnabled READ btnUpdateEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool btnStartEnabled READ btnStartEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString lblTitle READ lblTitle NOTIFY levelChanged)
    Q_PROPERTY(QString lblLang READ lblLang NOTIFY levelChanged)
    Q_PROPERTY(QString txtLevel READ txtLevel NOTIFY levelChanged)
    Q_PROPERTY(QString txtLesson READ txtLesson NOTIFY levelChanged)
    Q_PROPERTY(QString txtSize READ txtSize NOTIFY stateChanged)
    Q_PROPERTY(QString txtMessage READ txtMessage NOTIFY stateChanged)
public:
    explicit lessonCart(QObject *opener = nullptr);
    ~lessonCart() override;

    ViewData *veriler = nullptr; // set by the opener before show

    // Keeps the level, looks its two languages up and opens the card.
    void show(const LevelObj &level);
    QString uiPath() const override { return QStringLiteral("component/lessons/lessonCartUi.qml"); }

    ProgressBar *rngLoad() { return &m_range; }
    Label *txtDownload() { return &m_status; }
    bool rngLoadVisible() const { return m_rngLoadVisible; }
    bool btnLoadVisible() const { return m_btnLoadVisible; }
    bool btnLoadEnabled() const { return m_btnLoadEnabled; }
    bool btnUpdateVisible() const { return m_btnUpdateVisible; }
    bool btnUpdateEnabled() const { return m_btnUpdateEnabled; }
    bool btnStartEnabled() const { return m_btnStartEnabled; }

    QString lblTitle() const;
    QString lblLang() const;
    QString txtLevel() const;
    QString txtLesson() const;
    QString txtSize() const;
    // Why the last download or update did not finish; empty otherwise.
    QString txtMessage() const { return m_message; }

    const LevelObj &level() const { return m_level; }
    std::optional<langObje> learningLang() const { return m_learningLang; }
    std::optional<langObje> mainLang() const { return m_mainLang; }

    // The level's four content folders: its sounds, its pictures, all texts
    // of the main language, all texts of the learning language. Empty when
    // a name that goes into them is not a plain folder name.
    QStringList contentFolders() const;
    bool lessonExistsOnRealPath() const; // the level's sound folder is there

    Q_INVOKABLE void btnLoad_clickHandler();
    Q_INVOKABLE void btnUpdate_clickHandler();
    Q_INVOKABLE void btnStart_clickHandler();
    Q_INVOKABLE void kapat_clickHandler();
    void backKeyPressed() override { kapat_clickHandler(); }

Q_SIGNALS:
    void stateChanged();
    void levelChanged();

protected:
    qreal dimming() const override { return 0.3; }
    qreal widthFraction() const override { return 0.9; }
    qreal heightFraction() const override { return 0.9; }

private:
    void download();
    void onLessonReady();
    // updating: the tap was Update; wasUpdate: the fetch was an update.
    void onFetchFailed(Downloader::Failure why, bool updating, bool wasUpdate);
    LessonDownloader *newFetcher(bool updating);
    void listenTo(LessonDownloader *fetcher, bool updating);
    // Follows the level's fetch under way, if there is one.
    bool followRunningFetch(bool updating);
    void setOpeningState();

    LevelObj m_level;
    std::optional<langObje> m_learningLang;
    std::optional<langObje> m_mainLang;
    std::unique_ptr<SqLite> m_db;
    ProgressBar m_range;
    Label m_status;
    bool m_rngLoadVisible = true;
    bool m_btnLoadVisible = true;
    bool m_btnLoadEnabled = true;
    bool m_btnUpdateVisible = false;
    bool m_btnUpdateEnabled = false;
    bool m_btnStartEnabled = false;
    QString m_message;
};
