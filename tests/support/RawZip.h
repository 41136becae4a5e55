#pragma once

#include <QByteArray>
#include <QList>

// Builds ZIP archives byte by byte, so tests can make them lie: a size or
// CRC that does not match the data, sizes beyond 4 GiB (ZIP64 fields).
struct RawEntry {
    QByteArray name;
    QByteArray data;    // the bytes stored in the archive (compressed when method is 8)
    quint16 method = 0; // 0 stored, 8 deflated
    quint32 crc = 0;
    quint64 size = 0; // the uncompressed size it claims
};

quint32 crc32Of(const QByteArray &bytes);
QByteArray rawDeflate(const QByteArray &bytes);

// An honest entry: stored or deflated, with the true CRC and size.
RawEntry honestEntry(const QByteArray &name, const QByteArray &content, bool deflate);

QByteArray rawZip(const QList<RawEntry> &entries);
