#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application class: owns the window, the navigator and the QML host.
class tolvinar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by main")
public:
    explicit tolvinar(QObject *parent = nullptr);
    int run();
};
