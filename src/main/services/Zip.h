#pragma once

#include <QObject>
#include <QString>

// Unpacks a ZIP archive into a target folder, then deletes the archive.
class Zip : public QObject {
    Q_OBJECT
public:
    explicit Zip(const QString &targetFolder, QObject *parent = nullptr);

    // Reports success or error before it returns.
    void unziple(const QString &archivePath);

    QString errorString() const { return m_error; }

Q_SIGNALS:
    void success();
    void error();

private:
    bool unpack(const QString &archivePath);
    QString m_target;
    QString m_error;
};
