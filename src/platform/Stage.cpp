/*
 * Finds an object's stage through its parents and times the input hold. The hold is simply the
 * running timer, so it is started or stopped before inputHeldChanged() lets listeners read it.
 */
#include "Stage.h"

#include <QGuiApplication>
#include <QStyleHints>

Stage::Stage(UiHost *host, QObject *parent) : QObject(parent), m_host(host)
{
    m_inputHold.setSingleShot(true);
    connect(&m_inputHold, &QTimer::timeout, this, &Stage::releaseInput);
}

Stage::~Stage() = default;

Stage *Stage::of(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *stage = qobject_cast<Stage *>(o))
            return stage;
    }
    return nullptr;
}

void Stage::holdInput()
{
    // Starting a running timer restarts it, so a new hold counts its full length.
    m_inputHold.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    Q_EMIT inputHeldChanged();
}

void Stage::releaseInput()
{
    m_inputHold.stop();
    Q_EMIT inputHeldChanged();
}
