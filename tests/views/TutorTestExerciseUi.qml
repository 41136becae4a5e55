import QtQuick

// The visual of the tests' stand-in exercise: its type and asked word.
Rectangle {
    id: root
    required property var view
    objectName: "testExercise"
    anchors.fill: parent
    color: "#FFF6E0"
    Text {
        anchors.centerIn: parent
        text: "test " + root.view.test.type + " / " + root.view.test.sira
        font.pixelSize: 24
    }
}
