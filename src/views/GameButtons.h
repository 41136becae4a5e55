#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One game button of the level home.
struct GameButton {
    QString code;   // the game's code ("o", "t", "p", "y", "f", "r")
    QString name;   // the control's objectName
    QString label;  // in the device's language
    QString icon;   // shipped picture
    int points = 0; // the level points that open it
    bool enabled = false;

    friend bool operator==(const GameButton &, const GameButton &) = default;
};

// The level home's game buttons as a model of fixed rows: only the enabled
// state changes, in place, so the Repeater keeps its delegates while the
// layout arranges them.
class GameButtons : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the level home")
public:
    enum Role {
        CodeRole = Qt::UserRole + 1,
        NameRole,
        LabelRole,
        IconRole,
        PointsRole,
        EnabledRole
    };
    Q_ENUM(Role)

    explicit GameButtons(QList<GameButton> buttons, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<GameButton> &buttons() const { return m_buttons; }
    // Enables the buttons whose threshold the points reach.
    void setPoints(int points);

private:
    QList<GameButton> m_buttons;
};
