#pragma once

#include "main/network/BackendClient.h"
#include "platform/PopUp.h"
#include "records/records.h"

#include <QPointer>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The values of the word card a report is about.
struct ReportParams {
    langObje mainLang;
    langObje learningLang;
    LevelObj levelObje;
    int soruNo = 0; // index of the word card, 0 to 39
    UserObj user;
};

// The error report form over the tutor's word card: three boxes and a free
// text, sent as a "reports" object. The form waits for the back-end's answer
// and closes with commit true (the opener thanks the learner) only once the
// report is stored; a refused or failed send is told and the form stays
// open, as it was, for another try or the close picture. An empty report is
// refused.
class Report_Form : public PopUp {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tutor")
    Q_PROPERTY(bool soundMistake READ soundMistake WRITE setSoundMistake NOTIFY inputChanged)
    Q_PROPERTY(bool imageMistake READ imageMistake WRITE setImageMistake NOTIFY inputChanged)
    Q_PROPERTY(bool wordMistake READ wordMistake WRITE setWordMistake NOTIFY inputChanged)
    Q_PROPERTY(QString txtMessage READ txtMessage WRITE setTxtMessage NOTIFY inputChanged)
    Q_PROPERTY(int messageMaxLength READ messageMaxLength CONSTANT)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QString sendText READ sendText NOTIFY sendingChanged)
    Q_PROPERTY(QString _ok READ ok NOTIFY okChanged)
public:
    explicit Report_Form(QObject *opener = nullptr);
    ~Report_Form() override;

    QString uiPath() const override { return QStringLiteral("component/Report_FormUi.qml"); }

    // Keeps the card's values and opens over the active view.
    void show(const ReportParams &params);

    // The message in its fixed order; the three fixed texts are the same
    // under every locale, and the free text is kept as typed.
    static QString composeMessage(bool sound, bool image, bool word, const QString &free);

    bool soundMistake() const { return m_sound; }
    void setSoundMistake(bool on);
    bool imageMistake() const { return m_image; }
    void setImageMistake(bool on);
    bool wordMistake() const { return m_word; }
    void setWordMistake(bool on);
    QString txtMessage() const { return m_text; }
    // Kept to messageMaxLength(), cut as typed.
    void setTxtMessage(const QString &text);
    // The longest remark: the back-end takes a message of at most its limit,
    // and the three fixed texts may come before the remark.
    static int messageMaxLength();
    // A send is waiting for the back-end's answer.
    bool sending() const { return m_sending; }

    QString sendText() const;

    const ReportParams &params() const { return m_params; }
    // The form's own back-end client; it goes with the form.
    BackendClient *client() const { return m_client; }

    Q_INVOKABLE void btnSend_clickHandler();
    Q_INVOKABLE void kapat_clickHandler();
    void backKeyPressed() override { kapat_clickHandler(); }

    QString ok() const { return _ok.value(); }

Q_SIGNALS:
    void inputChanged();
    void okChanged();
    void sendingChanged();

protected:
    qreal dimming() const override { return 0.3; }
    qreal widthFraction() const override { return 0.7; }
    qreal heightFraction() const override { return 0.6; }

private:
    ReportParams m_params;
    bool m_sound = false;
    bool m_image = false;
    bool m_word = false;
    QString m_text;
    void setSending(bool on);
    void onSent();
    void onSendFailed(const QString &operation);

    QPointer<BackendClient> m_client;
    bool m_sending = false;

public:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(Report_Form, QString, _ok, QStringLiteral("Tamam"),
                                         &Report_Form::okChanged)
};
