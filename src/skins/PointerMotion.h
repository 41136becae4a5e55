#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Tells the looks when the pointer really moves. Qt Quick also calls a
// control hovered when it comes to lie under a pointer at rest (a screen
// pushed or uncovered under it), though nothing moved; the looks show "over"
// only once the pointer moves while over the control.
class PointerMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PointerMotion(QObject *parent = nullptr);
    ~PointerMotion() override;

Q_SIGNALS:
    // After the move has reached the items, so a hover it began is set.
    void moved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_pending = false;
};
