#pragma once

#include "records/records.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

struct ViewData;

// A failed statement. Carries the database's own error text.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs fn and absorbs a database failure: a screen's handler stops there
// and the application goes on. Returns whether fn completed.
template <class F> bool dbGuard(F &&fn)
{
    try {
        fn();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

// The accessor of the local database. Each owner holds its own instance, and
// with it its own connection, for its lifetime. All statements bind their
// values as named parameters and finish before the call returns.
class SqLite {
public:
    SqLite(); // opens documents/<app id>/tolvinar.db; throws DbError when it cannot
    ~SqLite();
    SqLite(const SqLite &) = delete;
    SqLite &operator=(const SqLite &) = delete;

    QString dbName = QStringLiteral("tolvinar.db");

    static QString databaseFolder(); // documents/<app id>
    static QString databasePath();   // databaseFolder()/tolvinar.db

    // The word key: main sortlang + learning sortlang + level number.
    static QString wordLevel(const QString &mainSortlang, const QString &learningSortlang,
                             int levelNo);

    void sqlExecute(const QString &statement);

    // Start-up reads.
    bool langObjeExists();
    std::optional<UserObj> activeMemberExists();
    std::optional<LevelObj> getActiveLevel();
    std::optional<langObje> getLangByID(int id);

    // Learners.
    int createUser(const UserObj &u);
    int updateUser(const UserObj &u);
    int updateActiveUser(int id);
    int deactiveAlluser();
    void updateUserStatus(const UserObj &u);
    std::optional<UserObj> getUserByID(int id);

    // Languages.
    QList<langObje> getLangs();
    QList<langObje> myLangs(int userId);

    // Level rows.
    int levelExecute(const UserObj &user, const langObje &lang);
    int addUserLevel(int userid, int learninglangid, int levelid, int isopen);
    QList<LevelObj> getLevelsResult(const UserObj &user, const langObje &learningLang);
    std::optional<LevelObj> getLevel(const LevelObj &level);
    int updateActiveLevel(const LevelObj &level);
    int deactiveAllLevels(int userid);
    std::optional<LevelObj> getlastOpenedLevel(const LevelObj &level);
    int openTillLastLevel(int lastlevel);

    // Level progress.
    void updatelevels(const LevelObj &level);
    int makeLevelComplated(const LevelObj &level);
    int addNextLevel(const LevelObj &level);
    int updateActiveGame(const LevelObj &level, const QString &code);
    void updatelevelRecord(const LevelObj &level, int score);
    int updatelastpart(const LevelObj &level, int part);

    // Word rows.
    QList<qevObject> getWordsResult(const ViewData &data);
    int insertQevObject(const qevObject &q);
    void updatewords(const WordObj &w);
    int removeDBVariables(const LevelObj &level);

    // Operations no screen uses.
    std::optional<tokenObject> getTokens();
    int updateTokens(const tokenObject &t);
    int deleteUser(int id);
    void fbShared(int userid);
    bool isbusy() const { return m_busy; }

    // Runs fn inside one transaction: all of it lands or none of it.
    template <class F> void transaction(F &&fn)
    {
        begin();
        try {
            fn();
        } catch (...) {
            rollback();
            throw;
        }
        commit();
    }

private:
    // Prepares, binds and runs one statement; throws DbError on failure.
    QSqlQuery exec(const QString &sql, const QVariantMap &params = {});
    int execCount(const QString &sql, const QVariantMap &params = {});
    template <class Record>
    QList<Record> readAll(const QString &sql, const QVariantMap &params = {});
    template <class Record>
    std::optional<Record> readOne(const QString &sql, const QVariantMap &params = {});

    void connectDB();
    void createTables();
    void begin();
    void commit();
    void rollback();

    QSqlDatabase db() const;
    QString m_connection;
    bool m_busy = false;
};
