#include "imageViewer.h"

#include "Exercise.h"

void imageViewer::creationComplete()
{
    m_picture = Exercise::pictureUrl(imgSource);
    Q_EMIT pictureChanged();
}
