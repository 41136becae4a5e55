#pragma once

#include "platform/PopUp.h"
#include "platform/View.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// A message with a busy indicator. Its opener ends it with onClick when the
// work it waited for has answered; a touch outside cancels it.
class waiting : public PopUp {
    Q_OBJECT
    QML_NAMED_ELEMENT(Waiting)
    QML_UNCREATABLE("shown by its owner view")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString picture READ picture CONSTANT)
public:
    explicit waiting(QObject *opener = nullptr);
    ~waiting() override;

    QString message() const { return m_message; }
    QString picture() const;

    void show(const QString &message = {});

    // Owner back at opacity 1, then close with the given flag. After the
    // pop-up has closed it only restores the opacity.
    Q_INVOKABLE void onClick(bool commit);

Q_SIGNALS:
    void messageChanged();

protected:
    qreal widthFraction() const override { return 1.0; }
    qreal heightFraction() const override { return 0.3; }
    void onOutsideTouch() override;

private:
    QString m_message;
};
