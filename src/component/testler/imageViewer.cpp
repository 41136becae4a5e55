/*
 * Turns the image address into a URL and announces it.
 */
#include "imageViewer.h"

#include "Exercise.h"

void imageViewer::applySource()
{
    m_picture = Exercise::pictureUrl(imgSource);
    Q_EMIT pictureChanged();
}
