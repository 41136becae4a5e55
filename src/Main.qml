import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 400
    height: 700
    visible: true
    title: "Tolvinar"
}
