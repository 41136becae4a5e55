pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tolvinar

// The learning-language pop-up: double tap a learned language to switch to
// it, tap another one to start it.
PopUpBase {
    id: root
    required property UserSettingPanel view
    popUp: view
    objectName: "userSettingPanel"
    radius: 16
    borderWidth: 2

    Item {
        anchors.fill: parent

        Text {
            id: title
            objectName: "lblTitle"
            anchors.left: parent.left
            anchors.right: kapat.left
            anchors.rightMargin: 8
            anchors.verticalCenter: kapat.verticalCenter
            text: Texts.alert("LANGS_TITLE")
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontHeading
            font.bold: true
            color: Theme.text
        }

        // The close picture.
        Image {
            id: kapat
            objectName: "kapat"
            anchors.top: parent.top
            anchors.right: parent.right
            width: Theme.touchTarget; height: Theme.touchTarget
            source: "qrc:/assets/icons/close.png"
            fillMode: Image.PreserveAspectFit
            opacity: closeArea.pressed ? 0.6 : 1
            MouseArea {
                id: closeArea
                anchors.fill: parent
                onClicked: root.view.kapat_clickHandler()
            }
        }

        Text {
            id: learnedLabel
            objectName: "lblLearned"
            anchors.top: kapat.bottom
            anchors.topMargin: 12
            width: parent.width
            wrapMode: Text.WordWrap
            text: Texts.alert("LANGS_LEARNED")
            font.pixelSize: Theme.fontSecondary
            color: Theme.mutedText
        }

        ListView {
            id: learned
            objectName: "lstLearningLangs"
            anchors.top: learnedLabel.bottom
            anchors.topMargin: 6
            width: parent.width
            height: Math.min(contentHeight, Theme.touchTarget * 3)
            clip: true
            interactive: contentHeight > height
            model: root.view.lstLearningLangs
            delegate: Rectangle {
                id: learnedRow
                required property int index
                required property string modelData
                objectName: "learned_" + index
                width: ListView.view.width
                height: Theme.touchTarget
                radius: 8
                color: Theme.accentLight
                border.color: Theme.surface
                border.width: 2
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    text: learnedRow.modelData
                    font.pixelSize: Theme.fontMenu
                    font.bold: true
                    color: Theme.accent
                }
                MouseArea {
                    anchors.fill: parent
                    onDoubleClicked: root.view.lstLearningLangs_doubleClickHandler(learnedRow.index)
                }
            }
        }

        Text {
            id: otherLabel
            objectName: "lblOther"
            anchors.top: learned.bottom
            anchors.topMargin: 14
            width: parent.width
            wrapMode: Text.WordWrap
            text: Texts.alert("LANGS_OTHER")
            font.pixelSize: Theme.fontSecondary
            color: Theme.mutedText
        }

        ListView {
            objectName: "lstLanguages"
            anchors.top: otherLabel.bottom
            anchors.topMargin: 6
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.view.lstLanguages
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: other
                required property int index
                required property string modelData
                objectName: "other_" + index
                width: ListView.view.width
                height: Theme.touchTarget
                text: modelData
                font.pixelSize: Theme.fontBody
                onClicked: root.view.lstLanguages_clickHandler(index)
            }
        }
    }
}
