pragma ComponentBehavior: Bound
import QtQuick
import Tolvinar

// The picture on top, the four options one under another. The pointer
// entering an option sets the answer; a touch enters it first.
Item {
    id: root
    required property PopQuiz view
    anchors.fill: parent

    // Presses on the picture and between the options.
    MouseArea {
        objectName: "popQuizArea"
        anchors.fill: parent
        onClicked: root.view.pressed()
    }

    Image {
        id: img
        objectName: "img"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: Theme.exerciseGap
        width: parent.width - 2 * Theme.exerciseGap
        height: parent.height * 0.4
        source: root.view.img
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    Column {
        id: wrap
        objectName: "wrap"
        anchors.top: img.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.exerciseGap
        spacing: Theme.exerciseGap
        Repeater {
            model: root.view.optionTexts
            Item {
                id: option
                required property string modelData
                required property int index
                width: wrap.width
                height: (wrap.height - 3 * wrap.spacing) / 4
                SkinLabel {
                    objectName: "option" + option.index
                    width: option.width
                    height: option.height
                    text: option.modelData
                    skin: root.view.optionStyles[option.index]
                    enabled: root.view.optionEnabled[option.index]
                    fontFamily: root.view.fontFamily
                    rightToLeft: root.view.rightToLeft
                }
                // Kept enabled over a disabled option: the pointer entering
                // it still counts, the touch itself does nothing more.
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: root.view.sbelirle(option.index)
                    onPressed: root.view.sbelirle(option.index)
                    onClicked: {
                        root.view.kontrolet(option.index)
                        root.view.pressed()
                    }
                }
            }
        }
    }
}
