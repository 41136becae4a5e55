import QtQuick
import Tolvinar

// A container dressed in a look (a bar or a round panel): its children go
// into the look's content area.
Item {
    id: control
    property string skin: "header"
    property string skinState: enabled ? "normal" : "disabled"
    readonly property BarLook look: lookLoader.item as BarLook
    default property alias content: holder.data

    implicitWidth: lookLoader.implicitWidth
    implicitHeight: Math.max(lookLoader.implicitHeight, Theme.touchTarget)

    Loader {
        id: lookLoader
        anchors.fill: parent
        function load() { setSource(Skins.lookUrl(control.skin), { "control": control }) }
        Component.onCompleted: load()
        Connections {
            target: control
            function onSkinChanged() { lookLoader.load() }
        }
    }
    Item {
        id: holder
        parent: control.look && control.look.contentGroup ? control.look.contentGroup : control
        anchors.fill: parent
    }
}
