pragma Singleton
import QtQuick

// One visual design: light background, one accent colour.
QtObject {
    readonly property color background: "#F7F8FC"
    readonly property color surface: "#FFFFFF"
    readonly property color accent: "#2E7D5B"
    readonly property color accentLight: "#D7EFE3"
    readonly property color text: "#1D2330"
    readonly property color mutedText: "#5E6675"
    readonly property color danger: "#C0392B"
    readonly property int touchTarget: 48
    readonly property int closeIconSize: 36
    readonly property color chatOnline: "#4CD964"
    readonly property color chatOffline: "#E74C3C"

    // Text sizes, smallest first.
    readonly property int fontMicro: 11
    readonly property int fontTiny: 13
    readonly property int fontSmall: 14
    readonly property int fontSecondary: 15
    readonly property int fontBody: 16
    readonly property int fontMenu: 17
    readonly property int fontLabel: 18
    readonly property int fontSubtitle: 19
    readonly property int fontHeading: 20
    readonly property int fontTitle: 21
    readonly property int fontHeadline: 22
    readonly property int fontDisplay: 28
    readonly property int fontLogo: 32
    readonly property int fontSplash: 34
    readonly property int fontScore: 40
    readonly property int fontFigure: 44

    // Faces, rows and shadows.
    readonly property color textOnAccent: "#FFFFFF"
    readonly property color pressed: "#EEF1F6"
    readonly property color divider: "#E3E6EE"
    readonly property color shadow: "#33000000"
    readonly property color shadowStrong: "#40000000"
    readonly property color scrollBar: "#BDBDBD"
    readonly property color scrollBarPressed: "#353637"
    readonly property real scrollBarOpacity: 0.75
    readonly property int scrollBarLinger: 450 // shown on after the list stops
    readonly property int scrollBarFade: 200

    // Pop-ups: the card and the overlay that dims the view below.
    readonly property color dimming: "#33000000"
    readonly property int popUpRadius: 12
    readonly property int popUpPadding: 16

    // View transitions.
    readonly property int slideDuration: 250
    readonly property int flipDuration: 200
    readonly property int panelMoveDuration: 1000 // the membership panels' slide
    readonly property int gameButtonTurn: 550 // the game button's turn before its game

    // The timed game, the result screen and the word card.
    readonly property color gameBackground: "#EAF4EF"
    readonly property color announcement: "#E67E22"
    readonly property color timeBar: "#F5A623"
    readonly property color timeBarLow: "#C0392B"
    readonly property int gameFooterHeight: 72
    readonly property int resultIconSize: 128
    readonly property int medalSize: 56
    readonly property var wordCardFonts: ({ "verybigfont": 52, "bigfont": 32, "popquizfont": 22 })
    // A word card's word (the tutor's and the result screen's): lines its box
    // holds at the style's size, and the smallest size a word that does not
    // fit is set in.
    readonly property int wordCardLines: 2
    readonly property int wordCardMinFont: 12

    // The tutor's word card slides in and out.
    readonly property int cardSlide: 500

    // Exercises: right and wrong must differ at a glance, also in shape
    // (the marks), not by colour alone.
    readonly property color right: "#2E9E4F"
    readonly property color rightLight: "#DFF3E4"
    readonly property color wrong: "#C62828"
    readonly property color wrongLight: "#FBE3E0"
    readonly property color onMark: "#FFFFFF"
    readonly property color tileBorder: "#B8C2D6"
    readonly property color tileRow: "#E9EDF5"
    readonly property real disabledOpacity: 0.7
    readonly property int exerciseGap: 8
    readonly property int tileRadius: 10
    readonly property int tilePadding: 6
    readonly property int markSize: 56
    readonly property int badgeSize: 22
    readonly property int frameWidth: 4
    readonly property int quizFontBig: 30
    readonly property int quizFontTitle: 22
    readonly property int quizFont: 17
    readonly property int tileFont: 28
    readonly property int promptFont: 24
    readonly property int minTextSize: 10
    readonly property int fadeInMs: 400
    readonly property int donMs: 900

    // The Facebook sign-in's panel while the browser has the sign-in.
    readonly property color facebook: "#3B5998"
    readonly property int browserPanelWidth: 420
    readonly property int browserBadgeSize: 72
}
