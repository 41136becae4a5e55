#pragma once

#include "platform/PopUp.h"
#include "platform/View.h"

#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A message with one button; its button always answers yes.
class okDialog : public PopUp {
    Q_OBJECT
    QML_NAMED_ELEMENT(OkDialog)
    QML_UNCREATABLE("shown by its owner view")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString _ok READ ok WRITE setOk NOTIFY okChanged BINDABLE bindableOk)
    Q_PROPERTY(QString picture READ picture CONSTANT)
public:
    explicit okDialog(QObject *opener = nullptr);
    ~okDialog() override;

    QString message() const { return m_message; }
    QString picture() const;

    // Stores the message and opens over the active view.
    void show(const QString &message = {});

    Q_INVOKABLE void yes_clickHandler();
    void backKeyPressed() override { yes_clickHandler(); }

    QString ok() const { return _ok.value(); }
    void setOk(const QString &text) { _ok = text; }
    QBindable<QString> bindableOk() { return &_ok; }

Q_SIGNALS:
    void messageChanged();
    void okChanged();

protected:
    qreal widthFraction() const override { return 1.0; }
    qreal heightFraction() const override { return 0.5; }

private:
    QString m_message;

public:
    // Text of the button; an opener may change it before or after show.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(okDialog, QString, _ok, QStringLiteral("Tamam"),
                                         &okDialog::okChanged)
};
