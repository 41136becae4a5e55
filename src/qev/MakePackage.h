#pragma once

#include "records/records.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class SqLite;
struct ViewData;
class loadText;

// Builds one level's 40 word rows for the learner from the main-language
// and the learning-language text files (tavomobile/textler/<ham>/<level>.txt),
// read one after the other. The rows are inserted in word order in one
// transaction, so no reader ever sees part of a package. A file that cannot
// be read or decoded, lacks "yabanci" or holds fewer than 40 entries builds
// nothing.
//
// ses and img are plain absolute file paths
// (<mainFile>/tavomobile/sesler/<learning ham>/<level>/<i>.mp3 and
// <mainFile>/tavomobile/resimler/<level>/<i>.jpg): MakeSound takes them as
// they are, QML Image after a "file://" prefix.
//
// Starts at once; deletes itself when it is done or has stopped.
class MakePackage : public QObject {
    Q_OBJECT
public:
    explicit MakePackage(ViewData *data, QObject *parent = nullptr);
    ~MakePackage() override;

    // Inserts the rows of words 1 to n from the two loaded texts, all or
    // none; nothing when the level has rows already. False when the texts
    // hold fewer than n entries or the store fails.
    bool paketYap(int n);

Q_SIGNALS:
    void success(); // the rows are inserted

private:
    void load(const QString &ham, void (MakePackage::*next)());
    void loadMain();
    void loadLearning();
    void build();
    void checkLoaded(loadText *loader);
    void stop();
    QString contentPath(const QString &relative) const; // under mainFile/tavomobile

    std::unique_ptr<SqLite> m_db;
    std::optional<UserObj> m_user;
    std::optional<langObje> m_mainLang;
    std::optional<langObje> m_learningLang;
    QString m_mainFile;
    int m_levelNo = 0;
    QPointer<loadText> m_loader;
    QStringList m_mainEntries;
    QStringList m_learningEntries;
    bool m_finished = false;
};
