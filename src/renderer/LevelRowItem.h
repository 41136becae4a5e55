#pragma once

#include "records/records.h"

#include <QColor>
#include <QQuickItem>
#include <QString>

#include <QtQml/qqmlregistration.h>

// The face of a level row: its colour, its icon, its decorator and the
// divider under it, drawn as scene-graph nodes with one texture per picture
// for every row of the window. A screen of rows is made at every push of the
// list, and four items per row cost more than their drawing. The texts stay
// Text items, made by LevelRow.qml.
//
// Everything a row shows is worked out from the level it is given, every
// time it is given one (rows are reused while scrolling).
class LevelRowItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(LevelObj level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QString label READ label NOTIFY levelChanged)
    Q_PROPERTY(QString iconPath READ iconPath NOTIFY levelChanged)
    Q_PROPERTY(QString mesaj READ mesaj NOTIFY levelChanged)
    Q_PROPERTY(QString decorator READ decorator NOTIFY levelChanged)
    Q_PROPERTY(int iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(
        bool pressed READ isPressed WRITE setPressed NOTIFY pressedChanged) // set by the list
public:
    // The layout LevelRow.qml places its texts in: margins beside the icon
    // and the decorator, the decorator's size, and the space above and below
    // the icon or a touch target (the theme's), whichever is higher.
    static constexpr int margin = 12;
    static constexpr int decoratorSize = 40;
    static constexpr int touchTarget = 48;
    static constexpr int padding = 10;

    explicit LevelRowItem(QQuickItem *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index);
    const LevelObj &level() const { return m_level; }
    void setLevel(const LevelObj &level);
    QString label() const { return m_label; }
    QString iconPath() const { return m_icon; }
    QString mesaj() const { return m_mesaj; }
    QString decorator() const { return m_decorator; }
    int iconSize() const { return m_iconSize; }
    void setIconSize(int size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

Q_SIGNALS:
    void indexChanged();
    void levelChanged();
    void iconSizeChanged();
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

    int m_index = -1;
    LevelObj m_level;
    QString m_label;
    QString m_icon;
    QString m_mesaj;
    QString m_decorator;
    int m_iconSize = 0;
    QColor m_color;
    bool m_pressed = false;
    bool m_picturesChanged = true;
    // The label and the title's line, Text items of the row's QML: their
    // texts and places are set from here.
    QQuickItem *m_labelItem = nullptr;
    QQuickItem *m_titleItem = nullptr;
};
