#pragma once

#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <array>
#include <tuple>
#include <utility>

// Plain records of the local database. Each table's columns carry the names
// of these fields; rows are turned into records by RecordReader below.
// Each record lists its columns once, beside its properties: a column's name
// and the member it fills.

template <class Record, class T> struct Column {
    const char *name;
    T Record::*member;
};

template <class Record, class T>
constexpr Column<Record, T> column(const char *name, T Record::*member)
{
    return {name, member};
}

struct UserObj {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString user MEMBER user)
    Q_PROPERTY(QString sex MEMBER sex)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(int mainlang MEMBER mainlang)
    Q_PROPERTY(int learninglang MEMBER learninglang)
    Q_PROPERTY(QString usertype MEMBER usertype)
    Q_PROPERTY(int isactive MEMBER isactive)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(bool fbwallshare MEMBER fbwallshare)
public:
    int id = 0;
    QString user;
    QString sex;
    QString email;
    QString date;
    int mainlang = 0;
    int learninglang = 0;
    QString usertype;
    int isactive = 0;
    int status = 0;
    bool fbwallshare = false;

    // The columns this record reads, in the order of its properties.
    static constexpr auto columns()
    {
        return std::tuple{column("id", &UserObj::id),
                          column("user", &UserObj::user),
                          column("sex", &UserObj::sex),
                          column("email", &UserObj::email),
                          column("date", &UserObj::date),
                          column("mainlang", &UserObj::mainlang),
                          column("learninglang", &UserObj::learninglang),
                          column("usertype", &UserObj::usertype),
                          column("isactive", &UserObj::isactive),
                          column("status", &UserObj::status),
                          column("fbwallshare", &UserObj::fbwallshare)};
    }
};

struct langObje {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString show MEMBER show)
    Q_PROPERTY(QString ham MEMBER ham)
    Q_PROPERTY(QString eng MEMBER eng)
    Q_PROPERTY(int levelcount MEMBER levelcount)
    Q_PROPERTY(QString sortlang MEMBER sortlang)
public:
    int id = 0;
    QString show;
    QString ham;
    QString eng;
    int levelcount = 0;
    QString sortlang;

    // The columns this record reads, in the order of its properties.
    static constexpr auto columns()
    {
        return std::tuple{column("id", &langObje::id),
                          column("show", &langObje::show),
                          column("ham", &langObje::ham),
                          column("eng", &langObje::eng),
                          column("levelcount", &langObje::levelcount),
                          column("sortlang", &langObje::sortlang)};
    }
};

struct LevelObj {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int levelno MEMBER levelno)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int userid MEMBER userid)
    Q_PROPERTY(int levelid MEMBER levelid)
    Q_PROPERTY(int isopen MEMBER isopen)
    Q_PROPERTY(int iscomplate MEMBER iscomplate)
    Q_PROPERTY(int isactive MEMBER isactive)
    Q_PROPERTY(int levelpoint MEMBER levelpoint)
    Q_PROPERTY(int learninglangid MEMBER learninglangid)
    Q_PROPERTY(QString activegame MEMBER activegame)
    Q_PROPERTY(int record MEMBER record)
    Q_PROPERTY(int lastpart MEMBER lastpart)
public:
    int id = 0;
    int levelno = 0;
    QString title;
    int userid = 0;
    int levelid = 0;
    int isopen = 0;
    int iscomplate = 0;
    int isactive = 0;
    int levelpoint = 0;
    int learninglangid = 0;
    QString activegame;
    int record = 0;
    int lastpart = 0;

    // The points of a completed level.
    static constexpr int fullMark = 160;

    // The columns this record reads, in the order of its properties.
    static constexpr auto columns()
    {
        return std::tuple{column("id", &LevelObj::id),
                          column("levelno", &LevelObj::levelno),
                          column("title", &LevelObj::title),
                          column("userid", &LevelObj::userid),
                          column("levelid", &LevelObj::levelid),
                          column("isopen", &LevelObj::isopen),
                          column("iscomplate", &LevelObj::iscomplate),
                          column("isactive", &LevelObj::isactive),
                          column("levelpoint", &LevelObj::levelpoint),
                          column("learninglangid", &LevelObj::learninglangid),
                          column("activegame", &LevelObj::activegame),
                          column("record", &LevelObj::record),
                          column("lastpart", &LevelObj::lastpart)};
    }
};

struct qevObject {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int userid MEMBER userid)
    Q_PROPERTY(QString wordlevel MEMBER wordlevel)
    Q_PROPERTY(int wordID MEMBER wordID)
    Q_PROPERTY(QString ses MEMBER ses)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QString mainword MEMBER mainword)
    Q_PROPERTY(QString learningword MEMBER learningword)
    Q_PROPERTY(int successpoint MEMBER successpoint)
public:
    int id = 0;
    int userid = 0;
    QString wordlevel;
    int wordID = 0;
    QString ses;
    QString img;
    QString mainword;
    QString learningword;
    int successpoint = 0;

    // The columns this record reads, in the order of its properties.
    static constexpr auto columns()
    {
        return std::tuple{column("id", &qevObject::id),
                          column("userid", &qevObject::userid),
                          column("wordlevel", &qevObject::wordlevel),
                          column("wordID", &qevObject::wordID),
                          column("ses", &qevObject::ses),
                          column("img", &qevObject::img),
                          column("mainword", &qevObject::mainword),
                          column("learningword", &qevObject::learningword),
                          column("successpoint", &qevObject::successpoint)};
    }
};

struct WordObj {
    Q_GADGET
    Q_PROPERTY(int userid MEMBER userid)
    Q_PROPERTY(QString wordlevel MEMBER wordlevel)
    Q_PROPERTY(int wordID MEMBER wordID)
    Q_PROPERTY(int successpoint MEMBER successpoint)
public:
    int userid = 0;
    QString wordlevel;
    int wordID = 0;
    int successpoint = 0;

    // The columns this record reads, in the order of its properties.
    static constexpr auto columns()
    {
        return std::tuple{
            column("userid", &WordObj::userid), column("wordlevel", &WordObj::wordlevel),
            column("wordID", &WordObj::wordID), column("successpoint", &WordObj::successpoint)};
    }
};

struct tokenObject {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString facebook MEMBER facebook)
    Q_PROPERTY(QString google MEMBER google)
    Q_PROPERTY(QString twitter MEMBER twitter)
public:
    int id = 0;
    QString facebook;
    QString google;
    QString twitter;

    // The columns this record reads, in the order of its properties.
    static constexpr auto columns()
    {
        return std::tuple{
            column("id", &tokenObject::id), column("facebook", &tokenObject::facebook),
            column("google", &tokenObject::google), column("twitter", &tokenObject::twitter)};
    }
};

// Fills a record from the current row of a query by column name. Columns
// without a field of that name are skipped; NULL keeps the field's default;
// of two columns with one name (a join), the later one counts. Which column
// fills which member is worked out once per query; a row is then read
// straight into the members, without looking a property up per field.
template <class Record> class RecordReader {
    static constexpr auto kColumns = Record::columns();
    static constexpr std::size_t kCount = std::tuple_size_v<decltype(kColumns)>;

public:
    explicit RecordReader(const QSqlRecord &columns)
    {
        m_index.fill(-1);
        for (int i = 0; i < columns.count(); ++i) {
            const QString name = columns.fieldName(i);
            match(name, i, std::make_index_sequence<kCount>{});
        }
    }

    Record read(const QSqlQuery &q) const
    {
        Record out;
        fill(out, q, std::make_index_sequence<kCount>{});
        return out;
    }

private:
    template <std::size_t... K> void match(const QString &name, int i, std::index_sequence<K...>)
    {
        ((name == QLatin1StringView(std::get<K>(kColumns).name) ? void(m_index[K] = i) : void()),
         ...);
    }

    template <std::size_t... K>
    void fill(Record &out, const QSqlQuery &q, std::index_sequence<K...>) const
    {
        (assign(out.*(std::get<K>(kColumns).member), q, m_index[K]), ...);
    }

    // One look at the row's value: a NULL column reads as a null value.
    static void assign(int &to, const QSqlQuery &q, int i)
    {
        if (i < 0)
            return;
        if (const QVariant v = q.value(i); !v.isNull())
            to = v.toInt();
    }
    static void assign(bool &to, const QSqlQuery &q, int i)
    {
        if (i < 0)
            return;
        if (const QVariant v = q.value(i); !v.isNull())
            to = v.toBool();
    }
    static void assign(QString &to, const QSqlQuery &q, int i)
    {
        if (i < 0)
            return;
        if (const QVariant v = q.value(i); !v.isNull())
            to = v.toString();
    }

    std::array<int, kCount> m_index;
};
