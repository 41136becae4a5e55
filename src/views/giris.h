#pragma once

#include "GameButtons.h"
#include "platform/Controls.h"
#include "platform/View.h"
#include "records/records.h"

#include <QString>

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SqLite;

// The level home: one level of one learner, its figures and the six game
// buttons that unlock as the level's points grow. Everything shown is read
// once, at creation; a covered level home keeps its values.
class giris : public View {
    Q_OBJECT
    QML_NAMED_ELEMENT(Giris)
    QML_UNCREATABLE("pushed by the navigator")
    Q_PROPERTY(Label *lbluser READ lbluser CONSTANT)
    Q_PROPERTY(Label *lblLevel READ lblLevel CONSTANT)
    Q_PROPERTY(Label *lbllevelpoint READ lbllevelpoint CONSTANT)
    Q_PROPERTY(ProgressBar *yuzde READ yuzde CONSTANT)
    // The game buttons, one row each; rows are never added or removed.
    Q_PROPERTY(GameButtons *games READ games CONSTANT)
    // The game whose button the rotation effect is playing on; empty when none.
    Q_PROPERTY(QString donTarget READ donTarget NOTIFY donChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY percentChanged)
    // The level points that complete a level, shown beside the points.
    Q_PROPERTY(int fullMark READ fullMark CONSTANT)
public:
    explicit giris(QObject *parent = nullptr);
    ~giris() override;

    Label *lbluser() { return &m_lbluser; }
    Label *lblLevel() { return &m_lblLevel; }
    Label *lbllevelpoint() { return &m_lbllevelpoint; }
    ProgressBar *yuzde() { return &m_yuzde; }
    int tamamlananYuzde() const { return m_tamamlananYuzde; }

    GameButtons *games() { return &m_games; }
    const GameButtons *games() const { return &m_games; }
    QString donTarget() const { return m_donTarget; }
    QString percentText() const;
    int fullMark() const { return LevelObj::fullMark; }

    // Whether the button of a game code is enabled.
    Q_INVOKABLE bool gameEnabled(const QString &code) const;

    // A tap on a game button: an enabled one plays the rotation effect.
    Q_INVOKABLE void gameButton_clickHandler(const QString &code);
    // The rotation effect ended on the button of that game: the game starts.
    Q_INVOKABLE void don_effectEndHandler(const QString &code);
    Q_INVOKABLE void btnResult_clickHandler();
    Q_INVOKABLE void chatting_clickHandler();
    Q_INVOKABLE void btnMenu_clickHandler();

    QStringList menuLabels() const override;
    bool backKeyPressed() override;

    // The level as read again at creation (null when its row was not found).
    const std::optional<LevelObj> &level() const { return m_level; }

Q_SIGNALS:
    void percentChanged();
    void donChanged();
    // The QML half plays the rotation effect on that game's button.
    void donPlay(const QString &code);

protected:
    void onCreationComplete() override;
    void onMenuEntry(int index) override;

private:
    void buildPackageIfMissing();
    void init();
    void writeBackLanguages();
    void resetAll();
    void openResults();
    void openLevels();
    void openChat();

    Label m_lbluser;
    Label m_lblLevel;
    Label m_lbllevelpoint;
    ProgressBar m_yuzde;
    int m_tamamlananYuzde = 0;
    int m_points = 0;
    QString m_donTarget;
    GameButtons m_games;

    std::optional<UserObj> m_user;
    std::optional<langObje> m_learnl;
    std::optional<langObje> m_mainl;
    std::optional<LevelObj> m_handedLevel;
    std::optional<LevelObj> m_level;
    std::unique_ptr<SqLite> m_db;
};
