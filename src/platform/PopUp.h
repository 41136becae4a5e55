#pragma once

#include <QObject>
#include <QPointer>

class View;

// Base of the modal pop-ups: the rules of the family live here once.
class PopUp : public QObject {
    Q_OBJECT
public:
    explicit PopUp(QObject *parent = nullptr);

    void leftScreen(); // the host reports the pop-up is gone from the screen

Q_SIGNALS:
    void closed(bool commit);
};
