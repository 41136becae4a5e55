#pragma once

#include "views/Member_Ship.h"

#include <QPointer>
#include <QTest>

// Watches the membership view for the end of the next panel slide: the view
// reports it by panelsChanged once the incoming panel is current.
class PanelSlide {
public:
    explicit PanelSlide(Member_Ship *view) : m_view(view)
    {
        QObject::connect(view, &Member_Ship::slideStarted, &m_context, [this](QObject *incoming) {
            m_incoming = incoming;
            m_ended = false;
        });
        QObject::connect(view, &Member_Ship::panelsChanged, &m_context, [this] {
            if (m_incoming && m_view && m_view->currentPanel() == m_incoming)
                m_ended = true;
        });
    }

    bool wait(int timeoutMs = 5000)
    {
        const bool ended = QTest::qWaitFor([this] { return m_ended; }, timeoutMs);
        m_ended = false;
        m_incoming = nullptr;
        return ended;
    }

private:
    QPointer<Member_Ship> m_view;
    QObject m_context;
    QPointer<QObject> m_incoming;
    bool m_ended = false;
};
