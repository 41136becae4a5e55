#pragma once

#include <QTimer>

// The tutor's loops move on after a delay: one step pending at a time, which
// a cancel drops and which does nothing once the tutor has been left. The
// timer is single-shot; its owner connects it to its own step slot.
class TutorStep {
public:
    explicit TutorStep(int delayMs)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(delayMs);
    }

    QTimer *timer() { return &m_timer; }
    void start()
    {
        m_pending = true;
        m_timer.start();
    }
    bool pending() const { return m_pending; }
    // Takes the pending step: true when the loop is to go on with it.
    bool take()
    {
        if (!m_pending)
            return false;
        cancel();
        return !m_left;
    }
    void cancel()
    {
        m_pending = false;
        m_timer.stop();
    }
    void leave()
    {
        m_left = true;
        cancel();
    }
    bool left() const { return m_left; }

private:
    QTimer m_timer;
    bool m_pending = false;
    bool m_left = false;
};
