#pragma once

#include "records/records.h"

#include <QString>

// Draws the rows of the result screen's word list: the word's picture, its
// success rate, its written form and a medal at full mark. Every part is
// worked out from the word the row shows now, so a reused row keeps nothing.
class resultRender {
public:
    static constexpr int iconSize = 128;
    static constexpr int fullMark = 4;

    void setData(const qevObject &word) { m_word = word; }
    const qevObject &data() const { return m_word; }

    QString label() const { return getLabel(m_word); }
    QString icon() const { return getIcon(m_word); }
    QString mesaj() const { return getMesaj(m_word); }
    QString decorator() const { return getDecorator(m_word); }

    static QString getLabel(const qevObject &word);
    static QString getIcon(const qevObject &word); // a URL the picture loads from
    static QString getMesaj(const qevObject &word);
    static QString getDecorator(const qevObject &word);

private:
    qevObject m_word;
};
