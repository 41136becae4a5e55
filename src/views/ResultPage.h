#pragma once

#include "platform/View.h"

// Not built yet: shows only its name.
class ResultPage : public View {
    Q_OBJECT
public:
    using View::View;
    QString uiPath() const override { return QStringLiteral("views/PlaceholderUi.qml"); }
};
