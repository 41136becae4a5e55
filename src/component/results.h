#pragma once

#include "platform/ScreenComponent.h"
#include "records/records.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class NextLevel;
class SqLite;
#include "component/WordKart.h"
struct ViewData;

// The rows of the result list, one word each, drawn by resultRender.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LabelRole = Qt::UserRole + 1, IconRole, MesajRole, DecoratorRole, IconSizeRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setWords(QList<qevObject> words);
    const QList<qevObject> &words() const { return m_words; }

private:
    QList<qevObject> m_words;
};

// The word list of the result screen. Building it also runs the
// level-complete handling for a level at full points, and a row's selection
// opens that word's card.
class results : public ScreenComponent {
    Q_OBJECT
    QML_NAMED_ELEMENT(Results)
    QML_UNCREATABLE("made by the result screen")
    Q_PROPERTY(QAbstractListModel *container READ list CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool iswordkartActive READ wordkartActive NOTIFY wordkartChanged)
public:
    explicit results(QObject *parent = nullptr);
    ~results() override;

    QString uiPath() const override { return QStringLiteral("component/resultsUi.qml"); }

    QList<qevObject> paketim; // set by the opener before showing
    ViewData *veriler = nullptr;
    std::unique_ptr<SqLite> db;

    ResultListModel *list() { return &m_model; }
    int selectedIndex() const { return m_selected; }
    bool wordkartActive() const { return m_card != nullptr; }
    WordKart *wordKart() const { return m_card; }
    // The level-complete pop-up while it is open, else null.
    NextLevel *levelCompletePopUp() const;

    // The list's selection moved to a row (the QML half reports taps).
    Q_INVOKABLE void container_changeHandler(int index);
    void closeWordkard();

Q_SIGNALS:
    void selectedIndexChanged();
    void wordkartChanged();

protected:
    void onCreationComplete() override;

private:
    void levelComplete(const LevelObj &level);

    ResultListModel m_model;
    int m_selected = -1;
    QPointer<WordKart> m_card;
    QPointer<NextLevel> m_levelComplete;
};
