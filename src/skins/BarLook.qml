import QtQuick

// A look for SkinBar: the bar's children go into its contentGroup.
Item {
    property Item contentGroup
}
