#pragma once

#include "platform/View.h"
#include "records/records.h"
#include "renderer/LevelRowItem.h"
#include "renderer/lessonRender.h"

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SqLite;
class lessonCart;

// The rows of the level list, one LevelObj each, in the order read: what
// the row shows and the key its whole level is read by.
class LevelListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the level list")
public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IconRole,
        MesajRole,
        DecoratorRole,
        IconSizeRole,
        RowRole, // a LevelRowData: all a row delegate reads, the one role named to QML
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLevels(QList<LevelObj> levels);
    const QList<LevelObj> &levels() const { return m_levels; }
    const lessonRender &renderer() const { return m_render; }

private:
    QList<LevelObj> m_levels;
    lessonRender m_render; // one per list: its icon size is fixed here
};

// The level list: every level of the learning language for the active
// learner. Filled once, when the view is created.
class Konular : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed by the navigator")
    Q_PROPERTY(QString lbllang READ lbllang NOTIFY filled)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QAbstractListModel *sdcKonular READ sdcKonular CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool titled READ titled CONSTANT) // rows show the level's title
public:
    explicit Konular(QObject *parent = nullptr);
    ~Konular() override;

    // The fonts of the texts the view shows at once: its title and the rows'.
    static QList<QFont> firstFrameFonts();

    QString title() const { return QStringLiteral("Konular"); }
    QString lbllang() const { return m_lbllang; }
    LevelListModel *sdcKonular() { return &m_model; }
    int selectedIndex() const { return m_selected; }
    bool titled() const { return lessonRender::showsTitle(); }

    std::optional<langObje> mainLang() const { return m_mainLang; }
    std::optional<langObje> learningLang() const { return m_learningLang; }

    // A tap on a row: the row becomes the selected one and the selected row is acted on.
    Q_INVOKABLE void sdcKonular_clickHandler(int row);

    QStringList menuLabels() const override;
    bool backKeyPressed() override;

    // The view menu's first entry: the learning-language pop-up.
    void addLang();
    void resetAll();

Q_SIGNALS:
    void filled();
    void selectedIndexChanged();

protected:
    void onCreationComplete() override;
    void onMenuEntry(int index) override;

private:
    void konulariOlustur();
    void onLevelCartClosed(bool commit);
    void deleteAllVariables(bool commit);

    std::unique_ptr<SqLite> m_db;
    std::optional<UserObj> m_user;
    std::optional<langObje> m_mainLang;
    std::optional<langObje> m_learningLang;
    std::optional<LevelObj> m_tapped;
    LevelListModel m_model;
    int m_selected = -1;
    QString m_lbllang;
};
