import QtQuick
import QtQuick.Templates as T
import Tolvinar

// The lists' scroll bar on the style-free template, so a list on the start
// road loads no control style; it shows while the list moves, then fades.
T.ScrollBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 2
    visible: control.policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: control.interactive ? 6 : 2
        implicitHeight: control.interactive ? 6 : 2

        radius: width / 2
        color: control.pressed ? Theme.scrollBarPressed : Theme.scrollBar
        opacity: 0.0

        states: State {
            name: "active"
            when: control.policy === T.ScrollBar.AlwaysOn || (control.active && control.size < 1.0)
            PropertyChanges { control.contentItem.opacity: Theme.scrollBarOpacity }
        }

        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: Theme.scrollBarLinger }
                NumberAnimation {
                    target: control.contentItem; property: "opacity"; to: 0.0
                    duration: Theme.scrollBarFade
                }
            }
        }
    }
}
