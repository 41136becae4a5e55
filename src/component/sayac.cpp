/*
 * Counts timer ticks from creation until sure or maxTicks is reached, then stops; the bar is
 * worked out from the count on each read.
 */
#include "sayac.h"

#include <algorithm>

sayac::sayac(QObject *parent) : ScreenComponent(parent), tmr(new QTimer(this))
{
    tmr->setInterval(tickMs);
    connect(tmr, &QTimer::timeout, this, &sayac::tick);
}

sayac::~sayac() = default;

void sayac::setWidth(qreal w)
{
    // qFuzzyCompare() is unreliable around zero, hence the shift by one.
    if (qFuzzyCompare(w + 1, m_width + 1))
        return;
    m_width = w;
    Q_EMIT widthChanged();
    Q_EMIT ticked();
}

qreal sayac::prgbar() const
{
    if (sure <= 0)
        return 0;
    // Width 300 and sure 10 leave 210 after 3 ticks.
    return std::max<qreal>(0, m_width - m_ticks * (m_width / sure));
}

void sayac::onCreationComplete()
{
    tmr->start();
}

void sayac::tick()
{
    ++m_ticks;
    Q_EMIT counted(sure - m_ticks);
    Q_EMIT ticked();
    if (m_ticks >= sure || m_ticks >= maxTicks) {
        tmr->stop();
        Q_EMIT timeUp();
    }
}
