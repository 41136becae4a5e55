import QtQuick
import Tolvinar

// The membership view: header with logo and texts, the information panel,
// and the panels, which the C++ half adds and slides.
Rectangle {
    id: page
    required property Member_Ship view
    objectName: "Member_Ship"
    opacity: view.opacity
    color: Theme.background

    // C++ panel -> its visual item
    property var items: ({})
    readonly property real panelWidth: width * 0.7
    readonly property real panelHeight: height * 0.5

    Column {
        id: header
        objectName: "header"
        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width * 0.86
        spacing: 6

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Image {
                objectName: "logo"
                width: 56; height: 56
                source: "image://shipped/Logo"
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                objectName: "lblAppName"
                anchors.verticalCenter: parent.verticalCenter
                text: "Tolvinar"
                font.pixelSize: Theme.fontLogo
                font.bold: true
                color: Theme.accent
            }
        }
        Text {
            objectName: "lblWelcome"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.view.alertText("MEMBER_WELCOME")
            font.pixelSize: Theme.fontHeadline
            font.bold: true
            color: Theme.text
        }
        Text {
            objectName: "lblIntro"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.view.alertText("MEMBER_INTRO")
            font.pixelSize: Theme.fontBody
            color: Theme.mutedText
        }
    }

    // The first panel and the information panel sit here.
    Item {
        id: wrapper
        objectName: "wrapper"
        anchors.fill: parent

        Rectangle {
            id: infoPanel
            objectName: "infoPanel"
            visible: page.view.infoPanelShown || infoSlide.running
            width: page.width * 0.86
            x: (page.width - width) / 2
            y: page.height * 0.6 + page.panelHeight / 2 + 8
            height: Math.min(page.height - y - 8, infoColumn.implicitHeight + 20)
            radius: 12
            color: Theme.accentLight

            Column {
                id: infoColumn
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 4
                Text {
                    objectName: "lblInfoLevels"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    text: page.view.alertText("MEMBER_INFO_LEVELS")
                    font.pixelSize: Theme.fontSmall
                    color: Theme.text
                }
                Text {
                    objectName: "lblInfoAccount"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    text: page.view.alertText("MEMBER_INFO_ACCOUNT")
                    font.pixelSize: Theme.fontSmall
                    color: Theme.text
                }
            }
        }
    }

    // Panels that come in by a slide are added to the view itself.
    Item {
        id: slideLayer
        anchors.fill: parent
    }

    NumberAnimation {
        id: infoSlide
        target: infoPanel; property: "x"; to: -3000
        duration: Theme.panelMoveDuration; easing.type: Easing.OutBounce
    }

    Component {
        id: outSlide
        NumberAnimation { property: "x"; to: 3000; duration: Theme.panelMoveDuration; easing.type: Easing.InOutElastic }
    }
    Component {
        id: inSlide
        NumberAnimation { property: "x"; duration: Theme.panelMoveDuration; easing.type: Easing.InOutElastic }
    }

    function panelItem(panel, parentItem) {
        var component = Qt.createComponent("qrc:/Tolvinar/" + panel.uiPath)
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return null
        }
        var item = component.createObject(parentItem, { view: panel, width: page.panelWidth,
                                                        height: page.panelHeight })
        // The view may not have its size yet when the first panel comes.
        item.width = Qt.binding(function() { return page.panelWidth })
        item.height = Qt.binding(function() { return page.panelHeight })
        return item
    }

    Connections {
        target: page.view

        function onPanelAdded(panel, inWrapper) {
            var item = page.panelItem(panel, inWrapper ? wrapper : slideLayer)
            if (!item)
                return
            if (inWrapper) {
                item.x = Qt.binding(function() { return (page.width - item.width) / 2 })
                item.y = Qt.binding(function() { return page.height * 0.6 - item.height / 2 })
            } else {
                item.x = -3000
                item.y = Qt.binding(function() { return (page.height - item.height) / 2 })
            }
            page.items[panel] = item
        }

        function onSlideStarted(incoming, outgoing) {
            infoSlide.start()
            var out = outgoing ? page.items[outgoing] : null
            if (out) {
                var away = outSlide.createObject(out, { target: out })
                // It stays where the slide left it, out of sight and not drawn.
                away.finished.connect(function() { out.visible = false })
                away.start()
            }
            var inc = page.items[incoming]
            if (!inc) {
                page.view.slideEnded(incoming)
                return
            }
            var anim = inSlide.createObject(inc, { target: inc, to: (page.width - inc.width) / 2 })
            anim.finished.connect(function() { page.view.slideEnded(incoming) })
            anim.start()
        }

        function onPanelRemoved(panel) {
            var item = page.items[panel]
            if (item) {
                delete page.items[panel]
                item.destroy()
            }
        }
    }
}
