#pragma once

#include "View.h"

#include <QObject>
#include <QSizeF>

class PopUp;
class ScreenComponent;

// The seam between behaviour and pixels. A host makes the visual half of
// every view, pop-up and component, hands it to its UiObject (which owns it
// from then on) and reports creation complete back to the object.
class UiHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void showView(View *view, Transition transition) = 0;
    virtual void removeTopView() = 0;
    virtual void removeAllViews() = 0;
    virtual void showPopUp(PopUp *popup) = 0;
    // The host calls popup->leftScreen() once it is gone from the screen.
    virtual void hidePopUp(PopUp *popup) = 0;
    // Makes the component's visual half inside area (an item of the host's
    // visual, null headless) and reports creation complete.
    virtual void showComponent(ScreenComponent *component, QObject *area) = 0;
    virtual void quit() = 0;
    // The window pop-ups are placed in; empty without one.
    virtual QSizeF windowSize() const { return {}; }
};

// For tests: no pixels; creation completes at once, pop-ups leave at once.
class HeadlessHost : public UiHost {
    Q_OBJECT
public:
    using UiHost::UiHost;

    void showView(View *view, Transition transition) override;
    void removeTopView() override {}
    void removeAllViews() override {}
    void showPopUp(PopUp *popup) override;
    void hidePopUp(PopUp *popup) override;
    void showComponent(ScreenComponent *component, QObject *area) override;
    void quit() override { m_quit = true; }
    // A window of the application's size unless a test sets another.
    QSizeF windowSize() const override { return m_windowSize; }
    void setWindowSize(const QSizeF &size) { m_windowSize = size; }

    bool quitRequested() const { return m_quit; }
    Transition lastTransition() const { return m_lastTransition; }

private:
    bool m_quit = false;
    QSizeF m_windowSize{400, 700};
    Transition m_lastTransition = Transition::None;
};
