#pragma once

#include <QString>
#include <QTemporaryDir>

// A device that has never run the application: HOME points at a new empty
// folder for the lifetime of the object, so documents and storage are empty.
class FreshDevice {
public:
    FreshDevice();
    ~FreshDevice();

    QString home() const { return m_dir.path(); }
    QString documents() const; // the documents folder
    QString storage() const;   // the application storage folder
    QString databaseFolder() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
};

// Where tests put screenshots and other artefacts worth keeping.
QString testOutputFolder();
