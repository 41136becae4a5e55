#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// One picture tile of the touch exercise: the word's picture, its
// learning-language text and the two marks. Only the picture takes touches;
// touchcomp judges them. A shown mark stays.
class touchme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Touchme)
    QML_UNCREATABLE("made by touchcomp")
    Q_PROPERTY(QUrl myIMG READ myIMG CONSTANT)
    Q_PROPERTY(QString str READ str CONSTANT)
    Q_PROPERTY(bool imgtrueVisible READ imgtrueVisible NOTIFY marksChanged)
    Q_PROPERTY(bool imgwrongVisible READ imgwrongVisible NOTIFY marksChanged)
public:
    touchme(const QUrl &picture, const QString &str, QObject *parent = nullptr);

    QUrl myIMG() const { return m_img; }
    QString str() const { return m_str; }
    bool imgtrueVisible() const { return m_true; }
    bool imgwrongVisible() const { return m_wrong; }

    void showTrue();
    void showWrong();

Q_SIGNALS:
    void marksChanged();

private:
    QUrl m_img;
    QString m_str;
    bool m_true = false;
    bool m_wrong = false;
};
