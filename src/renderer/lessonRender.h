#pragma once

#include "records/records.h"

#include <QString>

// Draws the rows of the level list. The label, icon, second line and
// decorator are worked out from the level a row shows, every time it shows
// one (rows are reused while scrolling); the icon size is fixed when the
// renderer is made.
class lessonRender {
public:
    lessonRender();

    // The level the row shows now.
    void setData(const LevelObj &level) { m_level = level; }
    const LevelObj &data() const { return m_level; }

    QString label() const { return getLabel(m_level); }
    QString icon() const { return getIcon(m_level); }
    QString mesaj() const { return getMesaj(m_level); }
    QString decorator() const { return getDecorator(m_level); }
    int iconSize() const { return m_iconSize; }

    static QString getLabel(const LevelObj &level);
    static QString getIcon(const LevelObj &level);
    static QString getMesaj(const LevelObj &level); // the title on Turkish devices
    static bool showsTitle(); // whether getMesaj gives the title on this device
    static QString getDecorator(const LevelObj &level);
    static int iconSizeFor(qreal dotsPerInch);

private:
    LevelObj m_level;
    int m_iconSize;
};
