#pragma once

#include <QString>

// Creates the content folders under the application storage folder.
class FileHelper {
public:
    explicit FileHelper(const QString &baseFolder);

    static inline const QString mainFolder = QStringLiteral("tavomobile");
};

// Creates a folder (and the missing folders on the way) under a base folder.
class CreateFolder {
public:
    explicit CreateFolder(const QString &baseFolder) : m_base(baseFolder) {}
    bool create(const QString &relativePath) const;

private:
    QString m_base;
};

// A value from the downloaded database that becomes one path segment (a
// language's folder code, a level number) must be a plain folder name.
bool isPlainFolderName(const QString &name);
