#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <vector>

// Plain records of the local database. Each table's columns carry the names
// of these fields; rows are turned into records by RecordReader below.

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
};

// Fills a record from the current row of a query by column name. Columns
// without a field of that name are skipped; NULL keeps the field's default.
// The column-to-property map is built once per query, not once per row.
template <class Record> class RecordReader {
public:
    explicit RecordReader(const QSqlRecord &columns)
    {
        const QMetaObject &mo = Record::staticMetaObject;
        m_props.reserve(columns.count());
        for (int i = 0; i < columns.count(); ++i)
            m_props.push_back(mo.indexOfProperty(columns.fieldName(i).toLatin1().constData()));
    }

    Record read(const QSqlQuery &q) const
    {
        Record out;
        const QMetaObject &mo = Record::staticMetaObject;
        for (int i = 0; i < int(m_props.size()); ++i) {
            if (m_props[i] < 0 || q.isNull(i))
                continue;
            const QMetaProperty prop = mo.property(m_props[i]);
            QVariant value = q.value(i);
            if (value.convert(prop.metaType()))
                prop.writeOnGadget(&out, value);
        }
        return out;
    }

private:
    std::vector<int> m_props;
};
