#pragma once

#include "records/records.h"

#include <QColor>
#include <QQuickItem>
#include <QString>

#include <QtQml/qqmlregistration.h>

// What the level list gives a row, in one piece: the row's place, its level
// and the list's icon size.
struct LevelRowData {
    Q_GADGET
public:
    int index = -1;
    int iconSize = 0;
    LevelObj level;
};

// A row of the level list. Its face (colour, icon, decorator and the divider
// under it) is drawn as scene-graph nodes, with one texture per picture and
// size for every row of the window; its label and title line are Text items
// of the row's QML, given their texts and places from here, so they have no
// bindings to make. A screen of rows is made at every push of the list.
//
// Everything a row shows is worked out from the level it is given, every
// time it is given one (rows are reused while scrolling).
class LevelRowItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LevelRowData row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(QString label READ label NOTIFY rowChanged)
    Q_PROPERTY(QString iconPath READ iconPath NOTIFY rowChanged)
    Q_PROPERTY(QString mesaj READ mesaj NOTIFY rowChanged)
    Q_PROPERTY(QString decorator READ decorator NOTIFY rowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(
        bool pressed READ isPressed WRITE setPressed NOTIFY pressedChanged) // set by the list
public:
    // The layout: margins beside the icon and the decorator, the decorator's
    // size, the gap before it, and the space above and below the icon or a
    // touch target (the theme's), whichever is higher.
    static constexpr int margin = 12;
    static constexpr int decoratorSize = 40;
    static constexpr int labelGap = 8;
    static constexpr int touchTarget = 48;
    static constexpr int padding = 10;

    explicit LevelRowItem(QQuickItem *parent = nullptr);

    // Decodes the pictures rows with icons of this size show, once, on a
    // worker thread: called as a list is made, its first frame finds them
    // decoded instead of decoding them itself.
    static void preparePictures(int iconSize, qreal devicePixelRatio);

    const LevelRowData &row() const { return m_row; }
    void setRow(const LevelRowData &row);
    QString label() const { return m_label; }
    QString iconPath() const { return m_icon; }
    QString mesaj() const { return m_mesaj; }
    QString decorator() const { return m_decorator; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

Q_SIGNALS:
    void rowChanged();
    void colorChanged();
    void pressedChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void findTexts();
    void fillTexts();
    void placeTexts();

    LevelRowData m_row;
    QString m_label;
    QString m_icon;
    QString m_mesaj;
    QString m_decorator;
    QColor m_color;
    bool m_pressed = false;
    bool m_picturesChanged = true;
    // The label and the title's line, Text items of the row's QML.
    QQuickItem *m_labelItem = nullptr;
    QQuickItem *m_titleItem = nullptr;
};
