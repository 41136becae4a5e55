#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A connection of its own to the device's database file, beside the code
// under test, to prepare and look at the file without going through it.
// Failed statements are reported as warnings with the database's error.
class RawDb {
public:
    RawDb();
    ~RawDb();
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    bool exec(const QString &sql);
    // Every row of a query, each as its list of values.
    QList<QVariantList> rows(const QString &sql);
    // The first value of the first row; invalid when there is none.
    QVariant value(const QString &sql);
    int count(const QString &sql) { return value(sql).toInt(); }
    QStringList columns(const QString &table);

private:
    QString m_name;
};
