#pragma once

#include <QString>
#include <QStringList>

// Text helpers of the word builder. Holds no state.
class str_Helper {
public:
    // The text without "?", ".", "!" and ","; everything else stays in order.
    static QString strTemizle(const QString &text);

    // The first of the longest words (UTF-16 length, marks included in the
    // comparison), with the marks removed. Empty list: empty text.
    static QString enUzunKelime(const QStringList &words);
};
