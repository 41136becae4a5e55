/*
 * Decodes pictures from the resources, either ahead on the global thread pool or on the thread
 * that requests them. prepare() leaves a future under the picture's name, and the first request
 * takes it out; later requests decode again.
 */
#include "ShippedPictures.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QThreadPool>

#include <future>

namespace {
QMutex g_lock;
QHash<QString, std::shared_future<QImage>> g_decoding; // until taken

QImage decode(const QString &name)
{
    // Told the format and not to guess it: guessing first asks every image
    // plugin, which loads them all.
    QImageReader reader(QStringLiteral(":/assets/%1.png").arg(name), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
} // namespace

ShippedPictures::ShippedPictures() : QQuickImageProvider(QQuickImageProvider::Image) {}

void ShippedPictures::prepare(const QString &name)
{
    // Held by a shared pointer because a packaged_task can only be moved, while the pool's
    // callable must be copyable.
    auto task = std::make_shared<std::packaged_task<QImage()>>([name] { return decode(name); });
    {
        const QMutexLocker locked(&g_lock);
        // A second call before the picture is taken starts no second decoding.
        if (g_decoding.contains(name))
            return;
        g_decoding.insert(name, task->get_future().share());
    }
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

QImage ShippedPictures::requestImage(const QString &id, QSize *size, const QSize &)
{
    std::shared_future<QImage> ahead;
    {
        const QMutexLocker locked(&g_lock);
        ahead = g_decoding.take(id);
    }
    // Waits outside the lock, so other names can be prepared or requested meanwhile.
    const QImage image = ahead.valid() ? ahead.get() : decode(id);
    if (size)
        *size = image.size();
    return image;
}
