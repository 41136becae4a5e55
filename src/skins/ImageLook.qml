import QtQuick

// A look for SkinImage: the image it shows tells the loading state.
Item {
    property Image imageDisplay
}
