import QtQuick
import QtQuick.Templates as T
import Tolvinar

// The phone-sized window: a StackView mirroring the navigator's stack. Only the
// style-free templates here: the styled controls load with the first view that uses them.
Window {
    id: window
    width: 400
    height: 700
    visible: true
    title: "Tolvinar"
    color: Theme.background

    property Navigator navigator: null
    property QmlHost host: null
    // +1 when the pushed view arrives downward, -1 upward.
    property int direction: 1

    Connections {
        target: window.host
        function onViewShown(item: Item, transition: int) {
            const flip = transition === Transitions.FlipDown || transition === Transitions.FlipUp
            const vertical = transition === Transitions.SlideDown || transition === Transitions.SlideUp
            window.direction = transition === Transitions.SlideUp || transition === Transitions.FlipUp ? -1 : 1
            if (flip) {
                // qmllint disable
                item.transform = [enterTurn]
                if (stack.currentItem)
                    stack.currentItem.transform = [exitTurn]
                // qmllint enable
            }
            stack.pushEnter = flip ? flipEnter : vertical ? slideVerticalEnter : slideEnter
            stack.pushExit = flip ? flipExit : vertical ? slideVerticalExit : slideExit
            stack.push(item, {}, transition === Transitions.None ? T.StackView.Immediate
                                                                 : T.StackView.PushTransition)
        }
        function onTopViewRemoved() { stack.pop(T.StackView.PopTransition) }
        function onAllViewsRemoved() { stack.clear(T.StackView.Immediate) }
    }

    T.StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        focus: true

        popEnter: Transition {
            PropertyAction { property: "y"; value: 0 } // it may have left downward or upward
            XAnimator { from: -stack.width; to: 0; duration: Theme.slideDuration; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            XAnimator { from: 0; to: stack.width; duration: Theme.slideDuration; easing.type: Easing.OutCubic }
        }
    }

    // The default: from the side.
    Transition {
        id: slideEnter
        XAnimator { from: stack.width; to: 0; duration: Theme.slideDuration; easing.type: Easing.OutCubic }
    }
    Transition {
        id: slideExit
        XAnimator { from: 0; to: -stack.width; duration: Theme.slideDuration; easing.type: Easing.OutCubic }
    }
    // Push mode: the new view pushes the old one out, downward or upward.
    Transition {
        id: slideVerticalEnter
        YAnimator {
            from: -window.direction * stack.height; to: 0
            duration: Theme.slideDuration; easing.type: Easing.OutCubic
        }
    }
    Transition {
        id: slideVerticalExit
        YAnimator {
            from: 0; to: window.direction * stack.height
            duration: Theme.slideDuration; easing.type: Easing.OutCubic
        }
    }
    // Card mode: the old view turns away about the horizontal axis, its top
    // edge going down (or up), and the new one turns in after it.
    Rotation {
        id: exitTurn
        axis { x: 1; y: 0; z: 0 }
        origin.x: stack.width / 2
        origin.y: stack.height / 2
    }
    Rotation {
        id: enterTurn
        axis { x: 1; y: 0; z: 0 }
        origin.x: stack.width / 2
        origin.y: stack.height / 2
    }
    Transition {
        id: flipEnter
        SequentialAnimation {
            PropertyAction { target: enterTurn; property: "angle"; value: 90 * window.direction }
            PauseAnimation { duration: Theme.flipDuration }
            NumberAnimation {
                target: enterTurn; property: "angle"; to: 0
                duration: Theme.flipDuration; easing.type: Easing.OutQuad
            }
        }
    }
    Transition {
        id: flipExit
        SequentialAnimation {
            NumberAnimation {
                target: exitTurn; property: "angle"; from: 0; to: -90 * window.direction
                duration: Theme.flipDuration; easing.type: Easing.InQuad
            }
            // Upright again for when it comes back; it is hidden by now.
            PropertyAction { target: exitTurn; property: "angle"; value: 0 }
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
