/*
 * Gives QML one read-only set of colours, sizes, durations and opacities. Each property is tied by
 * MEMBER to a private field of the same name with an m_ prefix, and the field's initializer is the
 * only place its value is written, so a design change is made there. CONSTANT means QML gets no
 * change signal, so a field changed after construction would leave bindings on the old value. A
 * new entry needs both the property line and its field.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>

#include <QtQml/qqmlregistration.h>

// One visual design: light background, one accent colour.
//
// Constants of a C++ type, not a QML singleton: that one built a meta-object
// of all these properties at its first look-up, while the first screen waited.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor background MEMBER m_background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER m_surface CONSTANT)
    Q_PROPERTY(QColor accent MEMBER m_accent CONSTANT)
    Q_PROPERTY(QColor accentLight MEMBER m_accentLight CONSTANT)
    Q_PROPERTY(QColor text MEMBER m_text CONSTANT)
    Q_PROPERTY(QColor mutedText MEMBER m_mutedText CONSTANT)
    Q_PROPERTY(QColor danger MEMBER m_danger CONSTANT)
    Q_PROPERTY(int touchTarget MEMBER m_touchTarget CONSTANT)
    Q_PROPERTY(int closeIconSize MEMBER m_closeIconSize CONSTANT)
    Q_PROPERTY(QColor chatOnline MEMBER m_chatOnline CONSTANT)
    Q_PROPERTY(QColor chatOffline MEMBER m_chatOffline CONSTANT)

    // Text sizes, smallest first.
    Q_PROPERTY(int fontMicro MEMBER m_fontMicro CONSTANT)
    Q_PROPERTY(int fontTiny MEMBER m_fontTiny CONSTANT)
    Q_PROPERTY(int fontSmall MEMBER m_fontSmall CONSTANT)
    Q_PROPERTY(int fontSecondary MEMBER m_fontSecondary CONSTANT)
    Q_PROPERTY(int fontBody MEMBER m_fontBody CONSTANT)
    Q_PROPERTY(int fontMenu MEMBER m_fontMenu CONSTANT)
    Q_PROPERTY(int fontLabel MEMBER m_fontLabel CONSTANT)
    Q_PROPERTY(int fontSubtitle MEMBER m_fontSubtitle CONSTANT)
    Q_PROPERTY(int fontHeading MEMBER m_fontHeading CONSTANT)
    Q_PROPERTY(int fontTitle MEMBER m_fontTitle CONSTANT)
    Q_PROPERTY(int fontHeadline MEMBER m_fontHeadline CONSTANT)
    Q_PROPERTY(int fontDisplay MEMBER m_fontDisplay CONSTANT)
    Q_PROPERTY(int fontLogo MEMBER m_fontLogo CONSTANT)
    Q_PROPERTY(int fontSplash MEMBER m_fontSplash CONSTANT)
    Q_PROPERTY(int fontScore MEMBER m_fontScore CONSTANT)
    Q_PROPERTY(int fontFigure MEMBER m_fontFigure CONSTANT)

    // Faces, rows and shadows.
    Q_PROPERTY(QColor textOnAccent MEMBER m_textOnAccent CONSTANT)
    Q_PROPERTY(QColor pressed MEMBER m_pressed CONSTANT)
    Q_PROPERTY(QColor divider MEMBER m_divider CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER m_shadow CONSTANT)
    Q_PROPERTY(QColor shadowStrong MEMBER m_shadowStrong CONSTANT)
    Q_PROPERTY(QColor scrollBar MEMBER m_scrollBar CONSTANT)
    Q_PROPERTY(QColor scrollBarPressed MEMBER m_scrollBarPressed CONSTANT)
    Q_PROPERTY(qreal scrollBarOpacity MEMBER m_scrollBarOpacity CONSTANT)
    // Shown on after the list stops.
    Q_PROPERTY(int scrollBarLinger MEMBER m_scrollBarLinger CONSTANT)
    Q_PROPERTY(int scrollBarFade MEMBER m_scrollBarFade CONSTANT)

    // Pop-ups: the card and the overlay that dims the view below.
    Q_PROPERTY(QColor dimming MEMBER m_dimming CONSTANT)
    Q_PROPERTY(int popUpRadius MEMBER m_popUpRadius CONSTANT)
    Q_PROPERTY(int popUpPadding MEMBER m_popUpPadding CONSTANT)

    // View transitions.
    Q_PROPERTY(int slideDuration MEMBER m_slideDuration CONSTANT)
    Q_PROPERTY(int flipDuration MEMBER m_flipDuration CONSTANT)
    // The membership panels' slide.
    Q_PROPERTY(int panelMoveDuration MEMBER m_panelMoveDuration CONSTANT)
    // The game button's turn before its game.
    Q_PROPERTY(int gameButtonTurn MEMBER m_gameButtonTurn CONSTANT)

    // The timed game, the result screen and the word card.
    Q_PROPERTY(QColor gameBackground MEMBER m_gameBackground CONSTANT)
    Q_PROPERTY(QColor announcement MEMBER m_announcement CONSTANT)
    Q_PROPERTY(QColor timeBar MEMBER m_timeBar CONSTANT)
    Q_PROPERTY(QColor timeBarLow MEMBER m_timeBarLow CONSTANT)
    Q_PROPERTY(int gameFooterHeight MEMBER m_gameFooterHeight CONSTANT)
    Q_PROPERTY(int resultIconSize MEMBER m_resultIconSize CONSTANT)
    Q_PROPERTY(int medalSize MEMBER m_medalSize CONSTANT)
    Q_PROPERTY(QVariant wordCardFonts MEMBER m_wordCardFonts CONSTANT)
    // A word card's word (the tutor's and the result screen's): lines its box
    // holds at the style's size, and the smallest size a word that does not
    // fit is set in.
    Q_PROPERTY(int wordCardLines MEMBER m_wordCardLines CONSTANT)
    Q_PROPERTY(int wordCardMinFont MEMBER m_wordCardMinFont CONSTANT)

    // The tutor's word card slides in and out.
    Q_PROPERTY(int cardSlide MEMBER m_cardSlide CONSTANT)

    // Exercises: right and wrong must differ at a glance, also in shape
    // (the marks), not by colour alone.
    Q_PROPERTY(QColor right MEMBER m_right CONSTANT)
    Q_PROPERTY(QColor rightLight MEMBER m_rightLight CONSTANT)
    Q_PROPERTY(QColor wrong MEMBER m_wrong CONSTANT)
    Q_PROPERTY(QColor wrongLight MEMBER m_wrongLight CONSTANT)
    Q_PROPERTY(QColor onMark MEMBER m_onMark CONSTANT)
    Q_PROPERTY(QColor tileBorder MEMBER m_tileBorder CONSTANT)
    Q_PROPERTY(QColor tileRow MEMBER m_tileRow CONSTANT)
    Q_PROPERTY(qreal disabledOpacity MEMBER m_disabledOpacity CONSTANT)
    Q_PROPERTY(int exerciseGap MEMBER m_exerciseGap CONSTANT)
    Q_PROPERTY(int tileRadius MEMBER m_tileRadius CONSTANT)
    Q_PROPERTY(int tilePadding MEMBER m_tilePadding CONSTANT)
    Q_PROPERTY(int markSize MEMBER m_markSize CONSTANT)
    Q_PROPERTY(int badgeSize MEMBER m_badgeSize CONSTANT)
    Q_PROPERTY(int frameWidth MEMBER m_frameWidth CONSTANT)
    Q_PROPERTY(int quizFontBig MEMBER m_quizFontBig CONSTANT)
    Q_PROPERTY(int quizFontTitle MEMBER m_quizFontTitle CONSTANT)
    Q_PROPERTY(int quizFont MEMBER m_quizFont CONSTANT)
    Q_PROPERTY(int tileFont MEMBER m_tileFont CONSTANT)
    Q_PROPERTY(int promptFont MEMBER m_promptFont CONSTANT)
    Q_PROPERTY(int minTextSize MEMBER m_minTextSize CONSTANT)
    Q_PROPERTY(int fadeInMs MEMBER m_fadeInMs CONSTANT)
    Q_PROPERTY(int donMs MEMBER m_donMs CONSTANT)

    // The Facebook sign-in's panel while the browser has the sign-in.
    Q_PROPERTY(QColor facebook MEMBER m_facebook CONSTANT)
    Q_PROPERTY(int browserPanelWidth MEMBER m_browserPanelWidth CONSTANT)
    Q_PROPERTY(int browserBadgeSize MEMBER m_browserBadgeSize CONSTANT)

public:
    // The QML engine itself makes the singleton, which needs a constructor callable without
    // arguments, hence the default for parent. Each engine gets its own instance, all with the
    // same values.
    explicit Theme(QObject *parent = nullptr) : QObject(parent) {}

private:
    // Colours are written as 0xAARRGGBB: 0xFFF7F8FC is opaque, with red F7, green F8 and blue FC.
    // fromRgba is needed to keep the first byte, since QColor's constructor from a QRgb ignores it
    // and makes the colour opaque. Leaving the FF out would give alpha 0, an invisible colour.
    QColor m_background = QColor::fromRgba(0xFFF7F8FC);
    QColor m_surface = QColor::fromRgba(0xFFFFFFFF);
    QColor m_accent = QColor::fromRgba(0xFF2E7D5B);
    QColor m_accentLight = QColor::fromRgba(0xFFD7EFE3);
    QColor m_text = QColor::fromRgba(0xFF1D2330);
    QColor m_mutedText = QColor::fromRgba(0xFF5E6675);
    // Equal to m_timeBarLow but a field of its own: a new value here leaves the time bar as it is.
    QColor m_danger = QColor::fromRgba(0xFFC0392B);
    int m_touchTarget = 48;
    // Smaller than m_touchTarget: a 36 icon centred in a 48 target leaves 6 free on each side.
    int m_closeIconSize = 36;
    QColor m_chatOnline = QColor::fromRgba(0xFF4CD964);
    QColor m_chatOffline = QColor::fromRgba(0xFFE74C3C);
    // The sizes rise strictly down to m_fontFigure. From 13 to 22 they go in steps of one, so a
    // whole-number size cannot be added between two of those without moving its neighbours; above
    // 22 there are gaps, as between 28 and 32.
    int m_fontMicro = 11;
    int m_fontTiny = 13;
    int m_fontSmall = 14;
    int m_fontSecondary = 15;
    int m_fontBody = 16;
    int m_fontMenu = 17;
    int m_fontLabel = 18;
    int m_fontSubtitle = 19;
    int m_fontHeading = 20;
    int m_fontTitle = 21;
    int m_fontHeadline = 22;
    int m_fontDisplay = 28;
    int m_fontLogo = 32;
    int m_fontSplash = 34;
    int m_fontScore = 40;
    int m_fontFigure = 44;
    QColor m_textOnAccent = QColor::fromRgba(0xFFFFFFFF);
    QColor m_pressed = QColor::fromRgba(0xFFEEF1F6);
    QColor m_divider = QColor::fromRgba(0xFFE3E6EE);
    // Black with partial alpha: 0x33 is 51 of 255, or 20 per cent, and 0x40 below is 64 of 255,
    // about 25 per cent. What lies underneath shows through, so the visible tone depends on the
    // ground.
    QColor m_shadow = QColor::fromRgba(0x33000000);
    QColor m_shadowStrong = QColor::fromRgba(0x40000000);
    QColor m_scrollBar = QColor::fromRgba(0xFFBDBDBD);
    QColor m_scrollBarPressed = QColor::fromRgba(0xFF353637);
    // Kept apart from the two scroll bar colours, which are opaque themselves; an alpha put into
    // them as well would multiply with this one.
    qreal m_scrollBarOpacity = 0.75;
    int m_scrollBarLinger = 450;
    int m_scrollBarFade = 200;
    // Same value as m_shadow, yet separate, so the pop-up overlay can be made darker without
    // touching the shadows.
    QColor m_dimming = QColor::fromRgba(0x33000000);
    int m_popUpRadius = 12;
    int m_popUpPadding = 16;
    int m_slideDuration = 250;
    int m_flipDuration = 200;
    int m_panelMoveDuration = 1000;
    int m_gameButtonTurn = 550;
    QColor m_gameBackground = QColor::fromRgba(0xFFEAF4EF);
    QColor m_announcement = QColor::fromRgba(0xFFE67E22);
    QColor m_timeBar = QColor::fromRgba(0xFFF5A623);
    QColor m_timeBarLow = QColor::fromRgba(0xFFC0392B);
    int m_gameFooterHeight = 72;
    int m_resultIconSize = 128;
    int m_medalSize = 56;
    // Keyed by style name, so QML reads a size as a member of the map. Keys are case-sensitive,
    // and a name not in the map yields undefined rather than a default size, so renaming a key
    // needs the same change wherever it is looked up.
    QVariant m_wordCardFonts = QVariantMap{{QStringLiteral("verybigfont"), 52},
                                           {QStringLiteral("bigfont"), 32},
                                           {QStringLiteral("popquizfont"), 22}};
    int m_wordCardLines = 2;
    // Must stay below the smallest entry of m_wordCardFonts to leave room for shrinking: a word
    // can go from 22 down to 12 in popquizfont, and from 52 in verybigfont.
    int m_wordCardMinFont = 12;
    int m_cardSlide = 500;
    // Each verdict has a strong and a light tone, so a new hue has to be set in both m_right and
    // m_rightLight, and likewise for wrong.
    QColor m_right = QColor::fromRgba(0xFF2E9E4F);
    QColor m_rightLight = QColor::fromRgba(0xFFDFF3E4);
    QColor m_wrong = QColor::fromRgba(0xFFC62828);
    QColor m_wrongLight = QColor::fromRgba(0xFFFBE3E0);
    QColor m_onMark = QColor::fromRgba(0xFFFFFFFF);
    QColor m_tileBorder = QColor::fromRgba(0xFFB8C2D6);
    QColor m_tileRow = QColor::fromRgba(0xFFE9EDF5);
    qreal m_disabledOpacity = 0.7;
    int m_exerciseGap = 8;
    int m_tileRadius = 10;
    int m_tilePadding = 6;
    int m_markSize = 56;
    int m_badgeSize = 22;
    int m_frameWidth = 4;
    int m_quizFontBig = 30;
    // Equal to m_fontHeadline, but independent of it: the exercise sizes do not follow the general
    // font sizes when those change.
    int m_quizFontTitle = 22;
    int m_quizFont = 17;
    int m_tileFont = 28;
    int m_promptFont = 24;
    // Below each font size above, even m_fontMicro's 11, and it has to stay there to work as a
    // lower bound.
    int m_minTextSize = 10;
    int m_fadeInMs = 400;
    int m_donMs = 900;
    QColor m_facebook = QColor::fromRgba(0xFF3B5998);
    int m_browserPanelWidth = 420;
    int m_browserBadgeSize = 72;
};
