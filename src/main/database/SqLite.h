#pragma once

#include "records/records.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <source_location>
#include <stdexcept>
#include <unordered_map>

struct ViewData;
struct sqlite3;
struct sqlite3_stmt;

// A failed statement. Carries the database's own error text and, where the
// database gave one, its result code (SQLITE_CORRUPT, SQLITE_NOTADB, ...).
class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string &what, int code = 0) : std::runtime_error(what), m_code(code)
    {
    }
    int code() const { return m_code; }
    // The file is damaged or not a database at all (as opposed to busy).
    bool unreadableFile() const { return (m_code & 0xff) == 11 || (m_code & 0xff) == 26; }

private:
    int m_code = 0;
};

// A line in the tolvinar.store trace (silent unless turned on) for a failure
// absorbed at `at`: the learner sees what the screen shows, a maintainer the
// database's own text and the place.
void traceDbError(const DbError &e, std::source_location at = std::source_location::current());

// Runs fn and absorbs a database failure: a screen's handler stops there
// and the application goes on. Returns whether fn completed.
template <class F> bool dbGuard(F &&fn, std::source_location at = std::source_location::current())
{
    try {
        fn();
        return true;
    } catch (const DbError &e) {
        traceDbError(e, at);
        return false;
    }
}

// The accessor of the local database. Each owner holds its own instance, and
// with it its own connection, for its lifetime. All statements bind their
// values as named parameters and finish before the call returns.
class SqLite {
public:
    // Opens databasePath(); throws DbError when it cannot. Accessors alive at
    // once on one thread share that thread's connection to the same file.
    SqLite();
    ~SqLite();
    SqLite(const SqLite &) = delete;
    SqLite &operator=(const SqLite &) = delete;

    static inline const QString dbName = QStringLiteral("tolvinar.db");

    static QString databaseFolder(); // documents/<app id>
    static QString databasePath();   // databaseFolder()/dbName

    // The word key: main sortlang + learning sortlang + level number.
    static QString wordLevel(const QString &mainSortlang, const QString &learningSortlang,
                             int levelNo);

    void sqlExecute(const QString &statement);

    // Whether the file holds the tables the system reads and writes.
    bool tablesPresent();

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

    // Level rows. levelExecute writes its rows in one transaction: a crash
    // leaves none, and a failing insert keeps the rows before it and throws.
    int levelExecute(const UserObj &user, const langObje &lang);
    int addUserLevel(int userid, int learninglangid, int levelid, int isopen);
    QList<LevelObj> getLevelsResult(const UserObj &user, const langObje &learningLang);
    // The level list's rows: number, open flag, points and, with titles, the
    // title, with the key getLevel reads the whole level by; the rest is left
    // at its default.
    QList<LevelObj> getLevelRows(const UserObj &user, const langObje &learningLang, bool titles);
    std::optional<LevelObj> getLevel(const LevelObj &level);
    int updateActiveLevel(const LevelObj &level);
    int deactiveAllLevels(int userid);
    std::optional<LevelObj> getlastOpenedLevel(const LevelObj &level);
    int openTillLastLevel(int lastlevel);

    // Level progress.
    void updatelevels(const LevelObj &level);
    int makeLevelComplated(const LevelObj &level);
    // What addNextLevel opened: the next level's id (also past a language's
    // last level, where no row matches) and, when the learner has a row, the
    // back-end object id its date holds. The caller that talks to the
    // back-end sends the id as the learner's lastlevel.
    struct OpenedLevel {
        int levelid = 0;
        std::optional<QString> objectId;
    };
    OpenedLevel addNextLevel(const LevelObj &level);
    int updateActiveGame(const LevelObj &level, const QString &code);
    void updatelevelRecord(const LevelObj &level, int score);
    int updatelastpart(const LevelObj &level, int part);

    // Word rows.
    QList<qevObject> getWordsResult(const ViewData &data);
    int insertQevObject(const qevObject &q);
    bool wordsExist(int userid, const QString &wordlevel); // any row of that level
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
    // The same on a statement kept prepared on this accessor for the next
    // call with the same text; the caller finishes it before returning.
    QSqlQuery &execKept(const QString &sql, const QVariantMap &params);
    void run(QSqlQuery &q, const QString &sql, const QVariantMap &params);
    int execCount(const QString &sql, const QVariantMap &params = {});
    template <class Record>
    QList<Record> readAll(const QString &sql, const QVariantMap &params = {});
    template <class Record>
    std::optional<Record> readOne(const QString &sql, const QVariantMap &params = {});

    QList<qevObject> readWords(int userid, const QString &wordlevel);
    QList<LevelObj> readLevels(int userid, int learninglangid);
    QList<LevelObj> readLevelRows(int userid, int learninglangid, bool titles);
    // Binds userid to ?1 and text (when given) or other to ?2; the statement's
    // columns are those of the tuple of column(), in its order.
    template <class Record, class Columns>
    QList<Record> readRaw(const char *sql, int userid, int other, const QString *text,
                          const Columns &columns);

    void connectDB();
    void createTables();
    void begin();
    void commit();
    void rollback();

    QSqlDatabase db() const;
    QString m_connection;
    bool m_busy = false;
    bool m_addTokens = false; // what the open found missing in the file
    bool m_addColumn = false;
    std::unordered_map<QString, QSqlQuery> m_prepared; // nodes stay put
    sqlite3 *m_handle = nullptr;                       // the connection's, for the word read
    std::unordered_map<const char *, sqlite3_stmt *> m_rawStatements; // by their text's place
    std::optional<langObje> m_mainLang; // the last main language a word read used
};
