#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Holds one picture that fills its box; imgSource is applied when the
// holder's creation completes.
class imageViewer : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageViewer)
    QML_UNCREATABLE("made by its exercise")
    Q_PROPERTY(QUrl picture READ picture NOTIFY pictureChanged)
public:
    using QObject::QObject;

    QString imgSource; // a file address

    QUrl picture() const { return m_picture; }
    // Applies imgSource; the holder calls it when its own creation completes.
    void applySource();

Q_SIGNALS:
    void pictureChanged();

private:
    QUrl m_picture;
};
