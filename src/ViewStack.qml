pragma ComponentBehavior: Bound
import QtQuick
import Tolvinar

// The window's view stack on plain QtQuick, so the first screen loads no
// control template. Views fill it, the top one has the focus, one arrives
// over the other as the navigator says, and a view that has left is hidden.
// The navigator deletes the views' visuals; this only shows them.
FocusScope {
    id: stack

    readonly property Item currentItem: d.items.length > 0 ? d.items[d.items.length - 1] : null
    readonly property int depth: d.items.length
    // A transition runs; taps wait for it to end.
    readonly property bool busy: d.moves ? d.moves.running : false

    // +1 when the pushed view arrives downward, -1 upward.
    property int direction: 1

    function push(item: Item, transition: int) {
        d.finish()
        const previous = stack.currentItem
        item.width = Qt.binding(() => stack.width)
        item.height = Qt.binding(() => stack.height)
        item.parent = stack
        item.visible = true
        d.items = d.items.concat([item])
        item.focus = true
        if (transition === Transitions.None) {
            if (previous)
                previous.visible = false
            return
        }
        const flip = transition === Transitions.FlipDown || transition === Transitions.FlipUp
        const vertical = transition === Transitions.SlideDown || transition === Transitions.SlideUp
        stack.direction = transition === Transitions.SlideUp || transition === Transitions.FlipUp ? -1 : 1
        const moves = d.made()
        if (flip) {
            // qmllint disable
            item.transform = [moves.enterTurn]
            if (previous)
                previous.transform = [moves.exitTurn]
            // qmllint enable
        }
        d.start(item, previous, flip ? moves.flipEnter : vertical ? moves.slideVerticalEnter : moves.slideEnter,
                flip ? moves.flipExit : vertical ? moves.slideVerticalExit : moves.slideExit,
                flip ? "" : vertical ? "y" : "x")
    }

    // The view under the top one slides back in from the side.
    function pop() {
        if (d.items.length < 2)
            return
        d.finish()
        const leaving = stack.currentItem
        d.items = d.items.slice(0, d.items.length - 1)
        const back = stack.currentItem
        back.visible = true
        back.focus = true
        const moves = d.made()
        d.start(back, leaving, moves.popEnter, moves.popExit, "x")
    }

    // Makes the animators ahead of the first move, where no one waits.
    function prepareMoves() {
        d.made()
    }

    // At once: the views leave the window.
    function clear() {
        d.finish()
        const gone = d.items
        d.items = []
        for (const item of gone) {
            if (item) {
                item.visible = false
                item.parent = null
            }
        }
    }

    QtObject {
        id: d
        // Bottom to top.
        property var items: []
        property Item entering: null
        property Item exiting: null
        property Animation enter: null
        property Animation exit: null
        // The animators, made at the first move: a first screen arrives at
        // once, and its frame does not wait for them.
        property var moves: null

        function made(): var {
            if (!d.moves)
                d.moves = moveMaker.createObject(stack)
            return d.moves
        }

        // The axis not animated (both for a turn) starts at rest: a view
        // back from a vertical exit returns from the side.
        function start(entering: Item, exiting: Item, enter: Animation, exit: Animation,
                       animated: string) {
            d.entering = entering
            d.exiting = exiting
            d.enter = enter
            d.exit = exit
            for (const item of [entering, exiting]) {
                if (!item)
                    continue
                if (animated !== "x")
                    item.x = 0
                if (animated !== "y")
                    item.y = 0
            }
            if (exiting)
                exit.start()
            enter.start()
        }

        // A new move ends the one under way where it would have ended (an
        // animator stops where it is: the arriving view is put in place).
        function finish() {
            for (const animation of [d.exit, d.enter]) {
                if (animation && animation.running) {
                    animation.complete()
                    animation.stop()
                }
            }
            if (d.entering) {
                d.entering.x = 0
                d.entering.y = 0
            }
        }

        function exited() {
            if (d.exiting && d.exiting !== stack.currentItem)
                d.exiting.visible = false
        }
    }

    // No tap reaches a view while one arrives.
    MouseArea {
        anchors.fill: parent
        z: 1
        enabled: stack.busy
        visible: enabled
    }

    Component {
        id: moveMaker
        QtObject {
            readonly property bool running: slideEnter.running || slideExit.running
                                            || slideVerticalEnter.running || slideVerticalExit.running
                                            || flipEnter.running || flipExit.running
                                            || popEnter.running || popExit.running

            // The default: from the side.
            readonly property XAnimator slideEnter: XAnimator {
                id: slideEnter
                target: d.entering
                from: stack.width; to: 0; duration: Theme.slideDuration; easing.type: Easing.OutCubic
            }
            readonly property XAnimator slideExit: XAnimator {
                id: slideExit
                target: d.exiting
                from: 0; to: -stack.width; duration: Theme.slideDuration; easing.type: Easing.OutCubic
                onRunningChanged: if (!running) d.exited()
            }
            // Push mode: the new view pushes the old one out, downward or upward.
            readonly property YAnimator slideVerticalEnter: YAnimator {
                id: slideVerticalEnter
                target: d.entering
                from: -stack.direction * stack.height; to: 0
                duration: Theme.slideDuration; easing.type: Easing.OutCubic
            }
            readonly property YAnimator slideVerticalExit: YAnimator {
                id: slideVerticalExit
                target: d.exiting
                from: 0; to: stack.direction * stack.height
                duration: Theme.slideDuration; easing.type: Easing.OutCubic
                onRunningChanged: if (!running) d.exited()
            }
            // Back: the view below returns from the side.
            readonly property XAnimator popEnter: XAnimator {
                id: popEnter
                target: d.entering
                from: -stack.width; to: 0; duration: Theme.slideDuration; easing.type: Easing.OutCubic
            }
            readonly property XAnimator popExit: XAnimator {
                id: popExit
                target: d.exiting
                from: 0; to: stack.width; duration: Theme.slideDuration; easing.type: Easing.OutCubic
                onRunningChanged: if (!running) d.exited()
            }
            // Card mode: the old view turns away about the horizontal axis, its top
            // edge going down (or up), and the new one turns in after it.
            readonly property Rotation exitTurn: Rotation {
                id: exitTurn
                axis { x: 1; y: 0; z: 0 }
                origin.x: stack.width / 2
                origin.y: stack.height / 2
            }
            readonly property Rotation enterTurn: Rotation {
                id: enterTurn
                axis { x: 1; y: 0; z: 0 }
                origin.x: stack.width / 2
                origin.y: stack.height / 2
            }
            readonly property SequentialAnimation flipEnter: SequentialAnimation {
                id: flipEnter
                PropertyAction { target: enterTurn; property: "angle"; value: 90 * stack.direction }
                PauseAnimation { duration: Theme.flipDuration }
                NumberAnimation {
                    target: enterTurn; property: "angle"; to: 0
                    duration: Theme.flipDuration; easing.type: Easing.OutQuad
                }
            }
            readonly property SequentialAnimation flipExit: SequentialAnimation {
                id: flipExit
                NumberAnimation {
                    target: exitTurn; property: "angle"; from: 0; to: -90 * stack.direction
                    duration: Theme.flipDuration; easing.type: Easing.InQuad
                }
                // Upright again for when it comes back; it is hidden by now.
                PropertyAction { target: exitTurn; property: "angle"; value: 0 }
                onRunningChanged: if (!running) d.exited()
            }
        }
    }
}
