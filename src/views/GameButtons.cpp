/*
 * Serves a fixed list of game buttons to QML by role and updates which are unlocked as the points
 * change. The rows come from the constructor and none is added or removed here, so setPoints()
 * reports changes with dataChanged alone.
 */
#include "GameButtons.h"

GameButtons::GameButtons(QList<GameButton> buttons, QObject *parent)
    : QAbstractListModel(parent), m_buttons(std::move(buttons))
{
}

int GameButtons::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_buttons.size());
}

QVariant GameButtons::data(const QModelIndex &index, int role) const
{
    // Also rejects a row past the end or another model's index, so at() below gets a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GameButton &b = m_buttons.at(index.row());
    switch (role) {
    case CodeRole:
        return b.code;
    case NameRole:
        return b.name;
    case LabelRole:
        return b.label;
    case IconRole:
        return b.icon;
    case PointsRole:
        return b.points;
    case EnabledRole:
        return b.enabled;
    default:
        return {};
    }
}

QHash<int, QByteArray> GameButtons::roleNames() const
{
    // Not "name", "icon", "enabled": the delegate's own properties have those names.
    return {{CodeRole, "code"},    {NameRole, "controlName"}, {LabelRole, "label"},
            {IconRole, "picture"}, {PointsRole, "points"},    {EnabledRole, "unlocked"}};
}

void GameButtons::setPoints(int points)
{
    for (qsizetype row = 0; row < m_buttons.size(); ++row) {
        GameButton &b = m_buttons[row];
        // Reaching the threshold is enough, and fewer points than it lock the button again.
        const bool enabled = points >= b.points;
        if (b.enabled == enabled)
            continue;
        // Stored before the signal goes out, because its receivers read the new value back through
        // data().
        b.enabled = enabled;
        const QModelIndex at = index(int(row));
        Q_EMIT dataChanged(at, at, {EnabledRole});
    }
}
