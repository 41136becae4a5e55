#pragma once

#include "UiObject.h"

// A component shown inside a host's area (an exercise, the word card, the
// clock, the result list). Like a view, behaviour lives here and the visual
// half is <uiPath>, made by the UI host inside the area the host names and
// owned as every UiObject owns it; the host reports creation complete back,
// so the same code runs headless.
//
// A press anywhere inside the component is handled by the component first;
// then clicked() reaches the host, once per press.
class ScreenComponent : public UiObject {
    Q_OBJECT
public:
    explicit ScreenComponent(QObject *parent = nullptr);
    ~ScreenComponent() override;

    // The QML half reports every press inside the component here, after the
    // press has been handled by the component's own handler.
    Q_INVOKABLE void pressed();

Q_SIGNALS:
    void clicked();
};
