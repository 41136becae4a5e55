/*
 * Builds a content database file for tests and offers short helpers to query the device's own.
 * writeShippedDatabase() replaces the file, runs the schema script, then inserts levels and
 * languages in one transaction. The query helpers each create a temporary RawDb for a single
 * statement, so they share no connection.
 */
#include "ShippedDatabase.h"

#include "RawDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include "main/database/SqLite.h"

bool writeShippedDatabase(const QString &path, const QList<langObje> &langs)
{
    QFile schemaFile(QStringLiteral(TOLVINAR_SOURCE_DIR "/tools/content/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly))
        return false;
    const QString schema = QString::fromUtf8(schemaFile.readAll());
    QDir().mkpath(QFileInfo(path).absolutePath());
    // SQLite would open a leftover file with its old tables and rows. That there may be none to
    // remove does not matter, so the result is ignored.
    QFile::remove(path);

    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        // db and q live in this inner block so that they are gone before removeDatabase(), which
        // warns when a connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        // Strip comment lines, then run statement by statement.
        QString body;
        // Comment lines go before the split below, since a semicolon inside one would cut the text
        // in the wrong place.
        for (const QString &line : schema.split(u'\n')) {
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                body += line + u'\n';
        }
        // The SQLite driver runs one statement per exec(). The split knows nothing of quoting, so
        // the schema must not hold a semicolon inside a string or a trigger body. After a failure
        // ok stays false and the remaining statements are skipped.
        for (const QString &stmt : body.split(u';', Qt::SkipEmptyParts)) {
            if (!stmt.trimmed().isEmpty())
                ok = ok && q.exec(stmt);
        }
        db.transaction();
        // The one bound value fills both id and levelno, so level 5 has 5 in each.
        q.prepare(QStringLiteral("INSERT INTO levels (id, levelno, title) VALUES (:id, :id, :t)"));
        for (int i = 1; i <= 180; ++i) {
            q.bindValue(QStringLiteral(":id"), i);
            q.bindValue(QStringLiteral(":t"), QStringLiteral("Seviye %1").arg(i));
            ok = ok && q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO langs (id, show, ham, eng, levelcount, sortlang) "
                                 "VALUES (:id, :show, :ham, :eng, :lc, :sl)"));
        for (const langObje &l : langs) {
            q.bindValue(QStringLiteral(":id"), l.id);
            q.bindValue(QStringLiteral(":show"), l.show);
            q.bindValue(QStringLiteral(":ham"), l.ham);
            q.bindValue(QStringLiteral(":eng"), l.eng);
            q.bindValue(QStringLiteral(":lc"), l.levelcount);
            q.bindValue(QStringLiteral(":sl"), l.sortlang);
            ok = ok && q.exec();
        }
        db.commit();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QList<langObje> sampleLangs()
{
    auto lang = [](int id, const char *show, const char *ham, const char *eng, int levelcount,
                   const char *sortlang) {
        langObje l;
        l.id = id;
        // The literals are UTF-8 bytes; read as Latin-1, letters such as ç and İ would be garbled.
        l.show = QString::fromUtf8(show);
        l.ham = QString::fromUtf8(ham);
        l.eng = QString::fromUtf8(eng);
        l.levelcount = levelcount;
        l.sortlang = QString::fromUtf8(sortlang);
        return l;
    };
    return {
        lang(1, "Türkçe", "turkce", "Turkish", 1, "tr"),
        lang(2, "İngilizce", "ingilizce", "English", 1, "en"),
        lang(3, "Almanca", "almanca", "German", 0, "de"),
        lang(7, "Arapça", "arapca", "Arabic", 0, "arb"),
        lang(14, "İbranice", "ibranice", "Hebrew", 0, "hb"),
        lang(16, "Korece", "korece", "Korean", 0, "kr"),
    };
}

void execSql(const QString &sql)
{
    // A failure returns from this helper only, so the calling test function runs on after it is
    // recorded.
    QVERIFY2(RawDb().exec(sql), qPrintable(sql));
}

QList<int> dbInts(const QString &sql)
{
    QList<int> out;
    for (const QVariantList &row : RawDb().rows(sql))
        out.append(row.value(0).toInt());
    return out;
}

int dbInt(const QString &sql)
{
    const QList<int> v = dbInts(sql);
    // -1 means no row or a failed query; a row holding NULL gives 0 instead.
    return v.isEmpty() ? -1 : v.first();
}
