/*
 * Strips four punctuation marks from text, and picks the longest word of a list.
 */
#include "main/helper/str_Helper.h"

QString str_Helper::strTemizle(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'?' && c != u'.' && c != u'!' && c != u',')
            out.append(c);
    }
    return out;
}

QString str_Helper::enUzunKelime(const QStringList &words)
{
    QString longest;
    for (const QString &word : words) {
        if (word.size() > longest.size())
            longest = word;
    }
    // "ab!!" (4) beats "abc" (3) and comes back as "ab".
    return strTemizle(longest);
}
