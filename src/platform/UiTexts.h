#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed "alerts" and "buttons" texts for the visual halves, in the
// device's language: QML asks here by key instead of every screen carrying
// a property per text.
class UiTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Texts)
    QML_SINGLETON
public:
    explicit UiTexts(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString alert(const QString &key) const;
    Q_INVOKABLE QString button(const QString &key) const;
};
