#pragma once

#include <QByteArray>
#include <QStringList>

namespace content {

// Body of a level text file: "yabanci=" and the entries, each
// percent-encoded, joined by "@". The application decodes the whole value
// before it splits at "@", so no encoding can carry an "@" inside an entry:
// one becomes U+FF20 (the full-width "@"), which reads the same.
QByteArray levelText(const QStringList &entries);

} // namespace content
