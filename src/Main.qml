import QtQuick
import Tolvinar

// The phone-sized window: a view stack mirroring the navigator's stack. Plain
// QtQuick here: the controls load with the first view that uses them.
Window {
    id: window
    width: 400
    height: 700
    visible: true
    title: "Tolvinar"
    color: Theme.background

    property Navigator navigator: null
    property QmlHost host: null

    Connections {
        target: window.host
        function onViewShown(item: Item, transition: int) { stack.push(item, transition) }
        function onTopViewRemoved() { stack.pop() }
        function onAllViewsRemoved() { stack.clear() }
    }

    // Sized by the window, not by its content item: that one gets the
    // window's size only when the platform's first resize arrives, after the
    // first screen is built, and the screen would be laid out twice.
    ViewStack {
        id: stack
        objectName: "stack"
        width: window.width
        height: window.height
        focus: true
    }

    // The first screen loads no control template and makes no move; the
    // later screens' templates and the stack's moves are made a while after
    // it has settled, so no first tap pays for them.
    property Component templatesWarmUp: null
    Timer {
        interval: 1000
        running: !window.templatesWarmUp && stack.depth > 1 && !stack.busy
        onTriggered: {
            window.templatesWarmUp = Qt.createComponent("TemplatesWarmUp.qml", Component.Asynchronous)
            stack.prepareMoves()
        }
    }

    // The active view's menu, made only when a view opens it.
    Loader {
        id: viewMenu
        anchors.fill: parent
        z: 100
        active: !!(window.navigator && window.navigator.activeView && window.navigator.activeView.menuOpen)
        source: "ViewMenu.qml"
        onLoaded: (item as ViewMenu).view = window.navigator.activeView
    }

    // Swallows the second tap of a double tap while the navigator holds input.
    MouseArea {
        objectName: "inputHold"
        anchors.fill: parent
        z: 200
        enabled: !!(window.navigator && window.navigator.inputHeld)
        visible: enabled
    }

    Shortcut {
        sequences: ["Menu"]
        context: Qt.ApplicationShortcut
        onActivated: if (window.navigator.activeView) window.navigator.activeView.openViewMenu()
    }

    Shortcut {
        sequences: ["Esc", "Back"]
        context: Qt.ApplicationShortcut
        onActivated: window.navigator.back()
    }
}
