/*
 * Assembles a ZIP archive in memory: rawZip() writes each entry's local header and data while it
 * collects the matching central directory records, then appends those and the end record.
 * Checksum, method and uncompressed size are taken from the entry unchecked, while the compressed
 * size is that of the stored bytes. honestEntry() fills an entry whose values agree with its
 * content.
 */
#include "RawZip.h"

#include <QtEndian>

namespace {
void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void put64(QByteArray &out, quint64 v)
{
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}
} // namespace

quint32 crc32Of(const QByteArray &bytes)
{
    // Starts with all bits set and inverts at the end, as ZIP's CRC-32 requires. In the inner loop
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch. The text "123456789" gives 0xCBF43926, empty input 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray rawDeflate(const QByteArray &bytes)
{
    // qCompress gives a 4-byte length, a 2-byte zlib header, the raw stream
    // and a 4-byte checksum.
    const QByteArray z = qCompress(bytes, 9);
    // 6 bytes go in front and 4 behind, so a 30-byte result keeps the 20 bytes from index 6.
    return z.mid(6, z.size() - 10);
}

RawEntry honestEntry(const QByteArray &name, const QByteArray &content, bool deflate)
{
    RawEntry e;
    e.name = name;
    e.method = deflate ? 8 : 0;
    e.data = deflate ? rawDeflate(content) : content;
    e.crc = crc32Of(content);
    e.size = quint64(content.size());
    return e;
}

QByteArray rawZip(const QList<RawEntry> &entries)
{
    QByteArray out;
    QByteArray central;
    for (const RawEntry &e : entries) {
        // 0xFFFFFFFF in a 32-bit size field means "see the extra field", so a size equal to it
        // already needs ZIP64. The claimed size alone decides: an entry storing a few bytes can
        // claim 5 GiB.
        const bool zip64 = e.size >= 0xFFFFFFFFu;
        QByteArray extra;
        if (zip64) {
            put16(extra, 0x0001);
            // Length of what follows: two 8-byte sizes, the uncompressed one first.
            put16(extra, 16);
            put64(extra, e.size);
            put64(extra, quint64(e.data.size()));
        }
        // Taken before the header is appended, so it is where this entry begins; the central
        // record points back to it.
        const quint32 offset = quint32(out.size());
        const quint32 size32 = zip64 ? 0xFFFFFFFFu : quint32(e.size);
        const quint32 comp32 = zip64 ? 0xFFFFFFFFu : quint32(e.data.size());
        const quint16 version = zip64 ? 45 : 20;

        put32(out, 0x04034b50);
        put16(out, version);
        put16(out, 0x0800); // names are UTF-8
        put16(out, e.method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, e.crc);
        put32(out, comp32);
        put32(out, size32);
        put16(out, quint16(e.name.size()));
        put16(out, quint16(extra.size()));
        out += e.name;
        out += extra;
        out += e.data;

        put32(central, 0x02014b50);
        put16(central, version);
        put16(central, version);
        put16(central, 0x0800);
        put16(central, e.method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, e.crc);
        put32(central, comp32);
        put32(central, size32);
        put16(central, quint16(e.name.size()));
        put16(central, quint16(extra.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += e.name;
        central += extra;
    }
    // The directory starts right after the last entry's data, so its offset is known only now.
    const quint32 cdOffset = quint32(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, cdOffset);
    put16(out, 0);
    return out;
}
