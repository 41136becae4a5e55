#pragma once

#include "platform/PopUp.h"
#include "records/records.h"

#include <QList>
#include <QStringList>

#include <QtQml/qqmlregistration.h>
#include <memory>

struct ViewData;
class SqLite;

// The learning-language pop-up: switch to a language already started or
// start a new one; either way a new level list for it is pushed. The level
// list opens it with
//     (new userSettingPanel(this))->show(data);
class userSettingPanel : public PopUp {
    Q_OBJECT
    QML_NAMED_ELEMENT(UserSettingPanel)
    QML_UNCREATABLE("shown by its owner view")
    Q_PROPERTY(QStringList lstLearningLangs READ learnedNames NOTIFY listsChanged)
    Q_PROPERTY(QStringList lstLanguages READ otherNames NOTIFY listsChanged)
public:
    explicit userSettingPanel(QObject *opener = nullptr);
    ~userSettingPanel() override;

    // Keeps the view data and opens over the active view.
    void show(ViewData *data);

    QStringList learnedNames() const;
    QStringList otherNames() const;

    QString uiPath() const override
    {
        return QStringLiteral("component/membership/userSettingPanelUi.qml");
    }

    Q_INVOKABLE void lstLearningLangs_doubleClickHandler(int index);
    Q_INVOKABLE void lstLanguages_clickHandler(int index);
    Q_INVOKABLE void kapat_clickHandler();
    void backKeyPressed() override { kapat_clickHandler(); }

Q_SIGNALS:
    void listsChanged();

protected:
    qreal dimming() const override { return 0.1; }
    qreal widthFraction() const override { return 0.8; }
    qreal heightFraction() const override { return 0.8; }

private:
    void fill();
    void switchTo(const langObje &lang);

    ViewData *m_data = nullptr;
    std::optional<UserObj> m_user;
    std::optional<langObje> m_mainl;
    QList<langObje> m_learned;
    QList<langObje> m_other;
    std::unique_ptr<SqLite> m_db;
};
