#pragma once

#include "records/records.h"

#include <QList>
#include <QString>

// Writes a database file as the content server ships it (schema of
// tools/content/schema.sql, levels 1..180, the given languages, no learners).
// Returns false when the file cannot be written.
bool writeShippedDatabase(const QString &path, const QList<langObje> &langs);

// A few languages covering the cases tests care about (90/180 levels, the
// right-to-left and Korean short codes).
QList<langObje> sampleLangs();

// Runs one statement on the device's database file through a connection of
// its own, recording a test failure when it fails.
void execSql(const QString &sql);

// The first column of a query on the device's database, as integers
// (empty when it fails); dbInt gives the first of them, or -1.
QList<int> dbInts(const QString &sql);
int dbInt(const QString &sql);
