#pragma once

// The Facebook sign-in's full-stage panel lives with its service in the core
// library; QML knows it by this name.
#include "qev/FaceBookBrowserPanel.h"

#include <QtQml/qqml.h>

struct FaceBookBrowserPanelForeign {
    Q_GADGET
    QML_FOREIGN(FaceBookBrowserPanel)
    QML_NAMED_ELEMENT(FaceBookBrowserPanel)
    QML_UNCREATABLE("made by ConnectWithFaceBook")
};
