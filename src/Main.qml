import QtQuick
import QtQuick.Templates as T

// The phone-sized window: a StackView mirroring the navigator's stack. Only the
// style-free templates here: the styled controls load with the first view that uses them.
Window {
    id: window
    width: 400
    height: 700
    visible: true
    title: "Tolvinar"
    color: Theme.background

    property QtObject navigator: null

    function pushItem(item, transition) {
        stack.pushEnter = transition === 2 ? flipEnter : slideEnter
        stack.pushExit = transition === 2 ? flipExit : slideExit
        stack.push(item, {}, transition === 0 ? T.StackView.Immediate : T.StackView.PushTransition)
    }
    function popItem() { stack.pop(T.StackView.PopTransition) }
    function clearItems() { stack.clear(T.StackView.Immediate) }

    T.StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        focus: true

        popEnter: Transition {
            XAnimator { from: -stack.width; to: 0; duration: 250; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            XAnimator { from: 0; to: stack.width; duration: 250; easing.type: Easing.OutCubic }
        }
    }

    Transition {
        id: slideEnter
        XAnimator { from: stack.width; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideExit
        XAnimator { from: 0; to: -stack.width; duration: 250; easing.type: Easing.OutCubic }
    }
    // Flip: the old view turns away about the vertical axis, the new one turns in.
    Transition {
        id: flipEnter
        SequentialAnimation {
            PropertyAction { property: "opacity"; value: 0 }
            PauseAnimation { duration: 200 }
            PropertyAction { property: "opacity"; value: 1 }
            NumberAnimation { property: "scale"; from: 0.0; to: 1.0; duration: 1; }
            RotationAnimator { from: -90; to: 0; duration: 200; easing.type: Easing.OutQuad }
        }
    }
    Transition {
        id: flipExit
        SequentialAnimation {
            RotationAnimator { from: 0; to: 90; duration: 200; easing.type: Easing.InQuad }
            PropertyAction { property: "opacity"; value: 0 }
        }
    }

    // The active view's menu, made only when a view opens it.
    Loader {
        id: viewMenu
        anchors.fill: parent
        z: 100
        active: !!(window.navigator && window.navigator.activeView && window.navigator.activeView.menuOpen)
        source: "ViewMenu.qml"
        onLoaded: item.view = window.navigator.activeView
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
