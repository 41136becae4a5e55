import QtQuick
import Tolvinar

// A picture dressed in a look; the look follows the loading.
Item {
    id: control
    property string skin: "myimageSkin"
    property url source
    property int fillMode: Image.PreserveAspectFit
    readonly property ImageLook look: lookLoader.item as ImageLook
    readonly property int status: look && look.imageDisplay ? look.imageDisplay.status : Image.Null
    property string skinState: !enabled ? "disabled"
                             : status === Image.Ready ? "ready"
                             : status === Image.Loading ? "loading"
                             : status === Image.Error ? "invalid" : "uninitialized"

    implicitWidth: lookLoader.implicitWidth
    implicitHeight: lookLoader.implicitHeight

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
}
