#pragma once

#include "platform/Controls.h"
#include "platform/View.h"
#include "records/records.h"

#include <QEasingCurve>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class SqLite;
#include "component/results.h"

// How far the learner has got with one level: its points, percentage and
// record, the language, and the word list. Replay plays the same game again;
// continue goes back to the level home.
class ResultPage : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed by the navigator")
    Q_PROPERTY(Label *lbllevelpoint READ lbllevelpoint CONSTANT)
    Q_PROPERTY(ProgressBar *yuzde READ yuzde CONSTANT)
    Q_PROPERTY(Label *lblLevel READ lblLevel CONSTANT)
    Q_PROPERTY(Label *lblrecord READ lblrecord CONSTANT)
    Q_PROPERTY(Label *lbllang READ lbllang CONSTANT)
    // The group that receives the word list; the QML half hands it over.
    Q_PROPERTY(QObject *wrap READ wrap WRITE setWrap NOTIFY wrapChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY figuresChanged)
    // The level points that complete a level, shown beside the points.
    Q_PROPERTY(int fullMark READ fullMark CONSTANT)
public:
    explicit ResultPage(QObject *parent = nullptr);
    ~ResultPage() override;

    QString uiPath() const override { return QStringLiteral("views/ResultPageUi.qml"); }

    Label *lbllevelpoint() { return &m_lbllevelpoint; }
    ProgressBar *yuzde() { return &m_yuzde; }
    Label *lblLevel() { return &m_lblLevel; }
    Label *lblrecord() { return &m_lblrecord; }
    Label *lbllang() { return &m_lbllang; }
    int tamamlananYuzde() const { return m_percent; }
    QString percentText() const;
    int fullMark() const { return LevelObj::fullMark; }

    QObject *wrap() const { return m_wrap; }
    void setWrap(QObject *area);

    results *wordList() const { return m_results; }
    const QList<qevObject> &paket() const { return m_paket; }

    // The elastic easing of the replay effect.
    QEasingCurve elastik{QEasingCurve::OutElastic};

    // Replay; the pressed button plays the effect (none headless).
    Q_INVOKABLE void dur_clickHandler(QObject *button = nullptr);
    Q_INVOKABLE void devam_clickHandler();
    // With the level-complete pop-up open, the key does what its button does.
    bool backKeyPressed() override;
    // The word card closes and the screen is left in one go.
    bool backKeyOverPopUps() const override { return true; }

Q_SIGNALS:
    void wrapChanged();
    void figuresChanged();

protected:
    void onCreationComplete() override;

private:
    Label m_lbllevelpoint;
    ProgressBar m_yuzde;
    Label m_lblLevel;
    Label m_lblrecord;
    Label m_lbllang;
    int m_percent = 0;

    QList<qevObject> m_paket;
    std::optional<langObje> m_learnl;
    QPointer<QObject> m_wrap;
    QPointer<results> m_results;
    std::unique_ptr<SqLite> m_db;
};
