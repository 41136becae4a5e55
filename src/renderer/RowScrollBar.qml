import QtQuick
import Tolvinar

// The lists' vertical scroll bar on plain QtQuick, so a list on the start
// road loads no control template. It sits on the list's right edge, shows
// while the list moves or the bar is held or hovered, lingers, then fades;
// a mouse can drag it or press the track to jump.
Item {
    id: control
    required property Flickable flickable

    parent: flickable
    x: flickable.width - width
    width: handle.implicitWidth + 2 * padding
    height: flickable.height

    readonly property real padding: 2
    readonly property real size: Math.min(Math.max(flickable.visibleArea.heightRatio, 0), 1)
    readonly property real position: flickable.visibleArea.yPosition
    readonly property real minimumSize: width / height
    readonly property bool pressed: area.pressed
    readonly property bool active: flickable.movingVertically || area.pressed || area.containsMouse

    // The offset of the press within the handle, as a fraction of the track.
    property real offset: 0

    function positionAt(y: real): real {
        return (y - control.padding) / (control.height - 2 * control.padding)
    }
    function scrollTo(position: real) {
        const p = Math.max(0, Math.min(position, 1 - control.size))
        control.flickable.contentY = p * control.flickable.contentHeight + control.flickable.originY
    }

    Rectangle {
        id: handle
        // Never shorter than the bar is wide; shortened by an overshoot.
        readonly property real minimumPosition: control.minimumSize > control.size && control.size < 1
                                                 ? control.position / (1 - control.size) * (1 - control.minimumSize)
                                                 : control.position
        readonly property real visualSize: Math.max(control.minimumSize,
                                                    Math.min(Math.max(control.size, control.minimumSize)
                                                             + Math.min(0, minimumPosition),
                                                             Math.max(0, 1 - minimumPosition)))
        readonly property real visualPosition: Math.max(0, Math.min(minimumPosition, Math.max(0, 1 - visualSize)))
        implicitWidth: 6
        x: control.padding
        y: control.padding + visualPosition * (control.height - 2 * control.padding)
        width: control.width - 2 * control.padding
        height: visualSize * (control.height - 2 * control.padding)

        radius: width / 2
        color: control.pressed ? Theme.scrollBarPressed : Theme.scrollBar
        opacity: 0.0

        states: State {
            name: "active"
            when: control.active && control.size < 1.0
            PropertyChanges { handle.opacity: Theme.scrollBarOpacity }
        }

        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: Theme.scrollBarLinger }
                NumberAnimation {
                    target: handle; property: "opacity"; to: 0.0
                    duration: Theme.scrollBarFade
                }
            }
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        // As controls: hover counts where the platform shows hover effects.
        // qmllint disable
        hoverEnabled: Qt.styleHints.useHoverEffects
        // qmllint enable
        preventStealing: true
        onPressed: (mouse) => {
            control.offset = control.positionAt(mouse.y) - control.position
            if (control.offset < 0 || control.offset > control.size)
                control.offset = control.size / 2
        }
        onPositionChanged: (mouse) => {
            if (pressed)
                control.scrollTo(control.positionAt(mouse.y) - control.offset)
        }
        onReleased: (mouse) => {
            control.scrollTo(control.positionAt(mouse.y) - control.offset)
            control.offset = 0
        }
    }
}
