#include "loadText.h"

#include <QFile>
#include <QStringDecoder>
#include <QTimer>

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Form decoding of one name or value: "+" is a space, "%XX" a byte; a
// broken escape or bytes that are not UTF-8 make the text undecodable.
std::optional<QString> decodePart(QByteArrayView part)
{
    QByteArray bytes;
    bytes.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            bytes.append(' ');
        } else if (c == '%') {
            if (i + 2 >= part.size())
                return std::nullopt;
            const int hi = hexValue(part[i + 1]);
            const int lo = hexValue(part[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            bytes.append(char(hi * 16 + lo));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    // A U+FEFF is text like any other here: keep it, do not take it for a
    // byte-order mark.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}
} // namespace

loadText::loadText(const QString &address, QObject *parent) : QObject(parent), m_address(address)
{
    // Delivered on a later turn, so listeners connected after creation hear it.
    QTimer::singleShot(0, this, &loadText::load);
}

QString loadText::getData() const
{
    return m_value.value_or(QString());
}

std::optional<QString> loadText::decodeVariable(const QByteArray &text, const QString &name)
{
    QByteArrayView rest(text);
    std::optional<QString> found;
    // Every pair is decoded, so a broken one anywhere makes the file unusable.
    while (true) {
        const qsizetype amp = rest.indexOf('&');
        const QByteArrayView pair = amp < 0 ? rest : rest.first(amp);
        if (!pair.isEmpty()) {
            const qsizetype eq = pair.indexOf('=');
            const std::optional<QString> key = decodePart(eq < 0 ? pair : pair.first(eq));
            const std::optional<QString> value =
                decodePart(eq < 0 ? QByteArrayView() : pair.sliced(eq + 1));
            if (!key || !value)
                return std::nullopt;
            if (!found && *key == name)
                found = *value;
        }
        if (amp < 0)
            break;
        rest = rest.sliced(amp + 1);
    }
    return found;
}

void loadText::load()
{
    m_attempted = true;
    QFile file(m_address);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    // Editors often save a byte-order mark: the file is read as if it had none.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    m_value = decodeVariable(bytes, QStringLiteral("yabanci"));
    if (m_value)
        Q_EMIT success();
}
