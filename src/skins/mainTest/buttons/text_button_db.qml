import QtQuick
import Tolvinar

// The game buttons of the level home: a round badge (its icon only while
// idle, the lock while disabled) over a label plate.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    readonly property alias iconDisplay: icon
    readonly property alias pictureSlot: slot
    state: control.skinState
    implicitWidth: 110
    implicitHeight: 120
    layer.enabled: true // drawn once, redrawn on change

    Item {
        id: group
        objectName: "group"
        width: Math.min(parent.width, parent.height - plate.height) - 8
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle {
            id: ellipse
            anchors.fill: parent
            radius: width / 2
            color: Theme.accentLight
            border.color: Theme.accent
            border.width: 2
        }
        // The icon sits right after the ellipse, and only while idle.
        Image {
            id: icon
            objectName: "iconDisplay"
            anchors.centerIn: parent
            width: parent.width * 0.62; height: width
            source: look.control.icon ? look.control.icon.source : ""
            sourceSize: Qt.size(128, 128)
            fillMode: Image.PreserveAspectFit
            visible: false
        }
        Image {
            id: slot
            objectName: "pictureSlot"
            anchors.centerIn: parent
            width: parent.width * 0.55; height: width
            source: ""
            sourceSize: Qt.size(96, 96)
            fillMode: Image.PreserveAspectFit
        }
    }
    Rectangle {
        id: plate
        width: parent.width
        height: 30
        anchors.bottom: parent.bottom
        radius: 8
        color: Theme.accent
    }
    Text {
        id: label
        objectName: "labelDisplay"
        anchors.fill: plate
        anchors.margins: 3
        text: look.control.text
        color: Theme.textOnAccent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.fontSecondary
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.minTextSize
    }

    states: [
        State {
            name: "up"
            PropertyChanges { target: icon; visible: true }
        },
        State {
            name: "disabled"
            PropertyChanges { target: slot; source: Skins.asset("kilitli") }
        }
    ]
}
