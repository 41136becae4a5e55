#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>

// The libzip half of unpacking: reads every entry of an archive into a
// staging folder. It lives in a module of its own, loaded with the first
// unpacking, so libzip and the compression and crypto libraries it pulls in
// are not loaded before the first screen.
class ZipReader {
public:
    virtual ~ZipReader() = default;

    // Unpacks archive into staging (made when missing). Entries are streamed
    // in bounded chunks and read to their end so that their CRC is checked;
    // an entry longer or shorter than it claims, a name outside staging, or
    // more than maxUnpackedBytes in all fails, with *error saying why.
    virtual bool unpack(const QString &archive, const QString &staging, qint64 maxUnpackedBytes,
                        QString *error) = 0;
};

class ZipReaderFactory {
public:
    virtual ~ZipReaderFactory() = default;
    virtual std::unique_ptr<ZipReader> create() = 0;
};

#define ZipReaderFactory_iid "org.tolvinar.ZipReaderFactory/1"
Q_DECLARE_INTERFACE(ZipReaderFactory, ZipReaderFactory_iid)
