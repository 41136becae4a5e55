/*
 * Declares a one-button pop-up whose message, button text and picture QML reads as properties. An
 * opener calls show, which stores the message and opens; the button and the back key both end in
 * gotolesson_clickHandler, so neither gives a false result.
 */
#pragma once

#include "platform/PopUp.h"
#include "platform/View.h"

#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The level is complete and the next one open; its one button leads on.
class NextLevel : public PopUp {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the result list")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString _ok READ ok WRITE setOk NOTIFY okChanged BINDABLE bindableOk)
    Q_PROPERTY(QString picture READ picture CONSTANT)
public:
    explicit NextLevel(QObject *opener = nullptr);
    ~NextLevel() override;

    QString message() const { return m_message; }
    QString picture() const { return QStringLiteral("assets/status/cup.png"); }

    void show(const QString &message = {});

    Q_INVOKABLE void gotolesson_clickHandler();
    void backKeyPressed() override { gotolesson_clickHandler(); }

    QString ok() const { return _ok.value(); }
    void setOk(const QString &text) { _ok = text; }
    QBindable<QString> bindableOk() { return &_ok; }

Q_SIGNALS:
    void messageChanged();
    void okChanged();

protected:
    qreal dimming() const override { return 0.5; }
    qreal widthFraction() const override { return 1.0; }
    qreal heightFraction() const override { return 0.8; }

private:
    QString m_message;

public:
    // Public, so an opener may assign _ok directly; that too emits okChanged, as the property
    // itself calls the signal when its value changes.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(NextLevel, QString, _ok, QStringLiteral("Tamam"),
                                         &NextLevel::okChanged)
};
