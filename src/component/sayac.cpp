#include "sayac.h"

#include "views/container.h"

#include <algorithm>

sayac::sayac(QObject *parent) : ScreenComponent(parent), tmr(new QTimer(this))
{
    tmr->setInterval(tickMs);
    connect(tmr, &QTimer::timeout, this, &sayac::tick);
}

sayac::~sayac() = default;

void sayac::setWidth(qreal w)
{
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
    return std::max<qreal>(0, m_width - m_ticks * (m_width / sure));
}

void sayac::onCreationComplete()
{
    m_host = qobject_cast<container *>(parent());
    tmr->start();
}

void sayac::tick()
{
    ++m_ticks;
    if (m_host)
        m_host->sayacsaati()->setText(QString::number(sure - m_ticks));
    Q_EMIT ticked();
    if (m_ticks >= sure || m_ticks >= maxTicks) {
        tmr->stop();
        if (m_host) {
            m_host->isPause = true;
            m_host->sonucGoster();
        }
    }
}
