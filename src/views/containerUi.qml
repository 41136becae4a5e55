import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The timed game: the exercise's title (or an announcement) with its type
// picture and the stop button on top, the clock and the score below it, and
// the exercise area filling the rest. Once the time is up only the stop
// button stays: the way on for a learner who comes back from the results.
Rectangle {
    id: page
    required property Container view
    objectName: "container"
    opacity: view.opacity
    color: Theme.gameBackground

    // The pictures questions come back to, held for the whole game: the
    // picture cache would otherwise let the words' pictures push them out,
    // and a later question would decode them again before its frame. Each is
    // asked for as its user asks (size and fill are part of the cache's key).
    Item {
        visible: false
        Repeater {
            model: ["PhotoHunt", "TagIt", "TrueFalse", "WordPuzzle"]
            Image { // as the type picture
                required property string modelData
                source: Skins.asset(modelData)
                sourceSize: Qt.size(96, 96)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Repeater {
            model: ["qrc:/assets/common/trueorfalse/true.png",
                    "qrc:/assets/common/trueorfalse/false.png"]
            Image { // as the true-or-false buttons
                required property string modelData
                source: modelData
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SkinBar {
            objectName: "header"
            skin: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 64

            Image {
                id: testImage
                objectName: "testImage"
                visible: !page.view.ended
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48
                source: page.view.testImage ? Skins.asset(page.view.testImage) : ""
                sourceSize: Qt.size(96, 96)
                fillMode: Image.PreserveAspectFit
            }
            Rectangle {
                id: panoBack
                anchors.left: testImage.right
                anchors.leftMargin: 8
                anchors.right: dur.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                height: 44
                radius: 22
                visible: page.view.panoVisible && !page.view.ended
                color: page.view.announcing ? Theme.announcement : "transparent"
                Text {
                    id: pano
                    objectName: "pano"
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    text: page.view.pano.text
                    color: "white"
                    font.pixelSize: page.view.announcing ? 21 : 19
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    elide: Text.ElideRight
                }
                // An announcement pops in.
                SequentialAnimation on scale {
                    id: pop
                    running: false
                    NumberAnimation { from: 0.6; to: 1.1; duration: 180; easing.type: Easing.OutBack }
                    NumberAnimation { to: 1.0; duration: 120 }
                }
                Connections {
                    target: page.view
                    function onAnnounced() { pop.restart() }
                }
            }
            SkinButton {
                id: dur
                objectName: "dur"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48
                skin: "bos_button"
                icon.source: Skins.asset("icons/stop")
                Accessible.name: Texts.button("STOP")
                onClicked: page.view.dur_clickHandler()
            }
        }

        // The clock, its time bar and the score.
        RowLayout {
            visible: !page.view.ended
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 8
            Layout.preferredHeight: 64
            spacing: 10

            SkinButton {
                objectName: "sayacsaati"
                skin: "sayacSkin"
                text: page.view.sayacsaati.text !== "" ? page.view.sayacsaati.text : "180"
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
            }
            Item {
                id: sayacCont
                objectName: "sayacCont"
                Layout.fillWidth: true
                Layout.preferredHeight: 16
                Layout.alignment: Qt.AlignVCenter
                Component.onCompleted: page.view.sayacCont = sayacCont
            }
            Rectangle {
                objectName: "puan"
                Layout.preferredWidth: Math.max(84, score.implicitWidth + 24)
                Layout.preferredHeight: 48
                radius: 24
                color: Theme.accent
                Column {
                    anchors.centerIn: parent
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Texts.button("SCORE")
                        color: "#CCFFFFFF"
                        font.pixelSize: Theme.fontMicro
                    }
                    Text {
                        id: score
                        objectName: "puanText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: page.view.puan.text
                        color: "white"
                        font.pixelSize: Theme.fontHeading
                        font.bold: true
                    }
                }
            }
        }

        // The exercise area: the current exercise and nothing else.
        Item {
            id: wrap
            objectName: "wrap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 8
            Component.onCompleted: page.view.wrap = wrap
        }
    }
}
