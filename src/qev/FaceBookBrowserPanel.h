#pragma once

#include "platform/PopUp.h"
#include "platform/View.h"

#include <QString>

// Covers the whole stage while the Facebook sign-in runs in the system
// browser: says so, and offers a way back. Closes when the sign-in ends
// (commit true) or on cancel (commit false).
class FaceBookBrowserPanel : public PopUp {
    Q_OBJECT
public:
    explicit FaceBookBrowserPanel(QObject *opener = nullptr);
    ~FaceBookBrowserPanel() override;

    void show();
    // The sign-in is over.
    void end();

    Q_INVOKABLE void btnCancel_clickHandler();
    void backKeyPressed() override { btnCancel_clickHandler(); }

Q_SIGNALS:
    void cancelled();

protected:
    qreal dimming() const override { return 1.0; } // covered whole
    qreal widthFraction() const override { return 1.0; }
    qreal heightFraction() const override { return 1.0; }
};
