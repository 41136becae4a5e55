pragma Singleton
import QtQuick

// The application's style sheet: which look a style name puts on a control,
// and where the shipped pictures are. Screens use SkinButton, SkinBar and
// SkinImage with a style name; a look's own name is a style name too.
QtObject {
    // Look name -> its file under skins/.
    readonly property var looks: ({
        "standartButton": "buttonSkins/standartButton.qml",
        "quicktourSkin": "buttonSkins/quicktourSkin.qml",
        "fbconnectbuttonSkin": "buttonSkins/fbconnectbuttonSkin.qml",
        "brownButtonSkin": "buttonSkins/brownButtonSkin.qml",
        "fbconnect": "buttonSkins/fbconnect.qml",
        "registerButtonskins": "membership/registerButtonskins.qml",
        "addNewUserSkin": "membership/addNewUserSkin.qml",
        "mesajKutusu": "mesajKutusu.qml",
        "myDefaultButtonSkin": "common/layer/myDefaultButtonSkin.qml",
        "trueorfalseButtonSkin": "common/layer/trueorfalseButtonSkin.qml",
        "closeButton": "mainTest/buttons/closeButton.qml",
        "footer_button_skin": "mainTest/buttons/footer_button_skin.qml",
        "bos_button": "mainTest/buttons/bos_button.qml",
        "ogreticiFooterSkin": "mainTest/buttons/ogreticiFooterSkin.qml",
        "text_button_db": "mainTest/buttons/text_button_db.qml",
        "sayacSkin": "mainTest/sayacSkin.qml",
        "header": "header/header.qml",
        "Footer_bg": "common/layer/footer/Footer_bg.qml",
        "MainTestSkin_bg": "mainTest/MainTestSkin_bg.qml",
        "myimageSkin": "common/layer/myimageSkin.qml"
    })

    // Style names that are not look names.
    readonly property var styles: ({
        "fbconnectStyle": "fbconnect"
    })

    // The look a style name stands for ("" when none).
    function lookFor(style) {
        if (looks[style] !== undefined)
            return style
        const look = styles[style]
        return look !== undefined ? look : ""
    }

    function lookUrl(style) {
        const look = lookFor(style)
        return look === "" ? "" : Qt.resolvedUrl(looks[look])
    }

    // A shipped picture: "info128" style names, "assets/status/x.png" and the
    // "../assets/..." paths of the screens all end up under qrc:/assets/.
    function asset(path) {
        if (!path)
            return ""
        let p = String(path)
        if (p.startsWith("qrc:") || p.startsWith("file:") || p.startsWith("/"))
            return p
        p = p.replace(/^(\.\.\/)+/, "").replace(/^assets\//, "")
        if (!p.endsWith(".png"))
            p += ".png"
        return "qrc:/assets/" + p
    }

    // The state a button's look shows.
    function buttonState(control) {
        if (!control.enabled)
            return "disabled"
        if (control.pressed || control.down)
            return "down"
        // A control that knows no pointer motion counts every hover.
        if (control.hovered && control.pointerMoved !== false)
            return "over"
        return "up"
    }
}
