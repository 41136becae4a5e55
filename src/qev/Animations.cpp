/*
 * Runs property animations on a button's size or position. Each effect ends by emitting finished()
 * and then scheduling the instance's own deletion, so the instance must be created with new. A
 * null button skips the signal and goes straight to deletion.
 */
#include "Animations.h"

#include "platform/View.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariant>

Animations::Animations(QObject *parent) : QObject(parent) {}

void Animations::elastikEffect(QObject *button, const QEasingCurve &easing)
{
    if (!button) {
        deleteLater();
        return;
    }
    m_button = button;
    // The size is cut to whole pixels: a width of 55.8 is kept as 55, shrinks to 49.5 and comes
    // back as 55.
    m_width = int(button->property("width").toReal());
    m_height = int(button->property("height").toReal());

    auto *group = new QParallelAnimationGroup(this);
    for (const char *name : {"width", "height"}) {
        auto *a = new QPropertyAnimation(button, name, group);
        a->setDuration(elastikMs);
        a->setEasingCurve(easing);
        a->setEndValue((name[0] == 'w' ? m_width : m_height) * 0.9);
    }
    connect(group, &QAbstractAnimation::finished, this, [this] {
        if (m_button) {
            m_button->setProperty("width", m_width);
            m_button->setProperty("height", m_height);
        }
        Q_EMIT finished();
        deleteLater();
    });
    group->start();
}

void Animations::upSlide(QObject *button, const View *view)
{
    if (!button) {
        deleteLater();
        return;
    }
    qreal viewHeight = 0;
    if (view && view->visual())
        viewHeight = view->visual()->property("height").toReal();
    const qreal h = button->property("height").toReal();
    auto *a = new QPropertyAnimation(button, "y", this);
    a->setDuration(slideMs);
    // In a view 800 high, a button 60 high travels from y 860 to y 730.
    a->setStartValue(viewHeight + h);
    a->setEndValue(viewHeight - h - 10);
    connect(a, &QAbstractAnimation::finished, this, [this] {
        Q_EMIT finished();
        deleteLater();
    });
    a->start();
}
