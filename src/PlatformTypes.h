#pragma once

// The platform types live in tolvinar_core, which knows nothing of QML; this
// makes them known to the Tolvinar module, so the QML halves can declare
// typed views and qmllint can check what they bind to.

#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/PopUp.h"
#include "platform/QmlHost.h"
#include "platform/ScreenComponent.h"
#include "platform/Transition.h"
#include "platform/View.h"
#include "qev/FaceBookBrowserPanel.h"

#include <QtQml/qqml.h>

struct ForeignView {
    Q_GADGET
    QML_FOREIGN(View)
    QML_NAMED_ELEMENT(View)
    QML_UNCREATABLE("pushed by the navigator")
};

struct ForeignPopUp {
    Q_GADGET
    QML_FOREIGN(PopUp)
    QML_NAMED_ELEMENT(PopUp)
    QML_UNCREATABLE("shown by its owner view")
};

struct ForeignScreenComponent {
    Q_GADGET
    QML_FOREIGN(ScreenComponent)
    QML_NAMED_ELEMENT(ScreenComponent)
    QML_UNCREATABLE("made by its host")
};

struct ForeignNavigator {
    Q_GADGET
    QML_FOREIGN(Navigator)
    QML_NAMED_ELEMENT(Navigator)
    QML_UNCREATABLE("made by the application")
};

// The Facebook sign-in's full-stage panel, made by ConnectWithFaceBook.
struct ForeignFaceBookBrowserPanel {
    Q_GADGET
    QML_FOREIGN(FaceBookBrowserPanel)
    QML_NAMED_ELEMENT(FaceBookBrowserPanel)
    QML_UNCREATABLE("made by ConnectWithFaceBook")
};

// Control state: anonymous, so the names stay free for the Controls types.
struct ForeignLabel {
    Q_GADGET
    QML_FOREIGN(Label)
    QML_ANONYMOUS
};

struct ForeignProgressBar {
    Q_GADGET
    QML_FOREIGN(ProgressBar)
    QML_ANONYMOUS
};

namespace TransitionsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Transitions)
QML_NAMED_ELEMENT(Transitions)
} // namespace TransitionsForeign
