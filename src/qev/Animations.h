#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

class View;

// Small effects on a button of a screen (any object with x, y, width and
// height). A new instance serves each use; it deletes itself when done.
class Animations : public QObject {
    Q_OBJECT
public:
    static constexpr int elastikMs = 500;
    static constexpr int slideMs = 1000;

    explicit Animations(QObject *parent = nullptr);

    // Shrinks the button to 90 % of its size with the easing, then gives it
    // back the size it had when the effect started.
    void elastikEffect(QObject *button, const QEasingCurve &easing);

    // Moves the button up from just below the view it is on to 10 pixels
    // above the view's bottom edge.
    void upSlide(QObject *button, const View *view);

    int savedWidth() const { return m_width; }
    int savedHeight() const { return m_height; }

Q_SIGNALS:
    void finished();

private:
    QPointer<QObject> m_button;
    int m_width = 0;
    int m_height = 0;
};
