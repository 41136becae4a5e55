#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes a ZIP archive with exactly the given entry names (which may be
// hostile on purpose); a name ending in "/" is a folder entry.
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

// A content server tree with the database package, as a test fixture.
bool writeDatabasePackage(const QString &serverRoot);
