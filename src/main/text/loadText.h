#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// Reads one level text file: UTF-8 text holding URL-encoded variables
// (name=value pairs joined by "&", percent-encoded), decoded as a whole.
// Only "yabanci" is kept. "+" stands for a space, as in form encoding;
// a literal plus sign is written "%2B". A byte-order mark that opens the
// file is skipped; any other U+FEFF (a second mark, an encoded one) belongs
// to the name or value it is in. decodeVariable alone skips nothing.
//
// Loading starts at creation and finishes on a later event-loop turn with
// "success". A file that cannot be read, is not valid UTF-8 or percent
// encoding, or has no "yabanci" gives no event at all.
class loadText : public QObject {
    Q_OBJECT
public:
    explicit loadText(const QString &address, QObject *parent = nullptr);

    QString getData() const; // the value of "yabanci"; empty before success

    // Whether the load attempt has run (it runs once, on a later turn),
    // and whether it gave "success".
    bool attempted() const { return m_attempted; }
    bool loaded() const { return m_value.has_value(); }

    // The decoding step alone: the value of name in URL-encoded text, or
    // nothing when the text does not decode or lacks the variable.
    static std::optional<QString> decodeVariable(const QByteArray &text, const QString &name);

Q_SIGNALS:
    void success();

private:
    void load();

    QString m_address;
    std::optional<QString> m_value;
    bool m_attempted = false;
};
