#pragma once

#include <QQuickImageProvider>

// The shipped pictures at qrc:/assets/<name>.png, served to QML as
// "image://shipped/<name>" at their own size, the same image a file source
// gives. One a first screen shows can be decoded ahead on a worker thread,
// so the screen's creation only takes it.
class ShippedPictures : public QQuickImageProvider {
public:
    static inline const QString providerId = QStringLiteral("shipped");

    ShippedPictures();

    // Starts decoding the picture on a worker thread; its first request
    // waits for that decoding instead of decoding it again.
    static void prepare(const QString &name);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
