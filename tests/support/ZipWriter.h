#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class StaticHttpServer;

// Writes a ZIP archive with exactly the given entry names (which may be
// hostile on purpose); a name ending in "/" is a folder entry.
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

// A content server tree with the database package, as a test fixture.
bool writeDatabasePackage(const QString &serverRoot);

// A loopback content server holding only the database package, with the
// application pointed at it and the probe at a closed port (so the server's
// request log holds packages only). Null when it cannot start.
std::unique_ptr<StaticHttpServer> startDatabaseServer(const QString &serverRoot);
