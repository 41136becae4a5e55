#include "Exercise.h"

Exercise::Exercise(int startCevap, int puan, QObject *parent)
    : ScreenComponent(parent), m_cevap(startCevap), m_puan(puan)
{
}

Exercise::~Exercise() = default;

void Exercise::setCevap(int c)
{
    if (c == m_cevap)
        return;
    m_cevap = c;
    Q_EMIT cevapChanged();
}

void Exercise::setPuan(int p)
{
    if (p == m_puan)
        return;
    m_puan = p;
    Q_EMIT puanChanged();
}
