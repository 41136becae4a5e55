#include "LevelRowItem.h"

#include "lessonRender.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMetaProperty>
#include <QMutex>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

// A picture decoded at `pixels` wide, the way the Image element decodes one
// given a source size: scaled down on reading, never up, premultiplied.
// Decoded once for the process; rows of every window share it.
QImage rowPicture(const QString &path, int pixels)
{
    static QMutex mutex;
    static QHash<std::pair<QString, int>, QImage> decoded;
    const std::pair key{path, pixels};
    const QMutexLocker lock(&mutex);
    const auto found = decoded.constFind(key);
    if (found != decoded.cend())
        return *found;
    // Told the format by the name and not to guess it: guessing first asks
    // every image plugin, which loads them all.
    QImageReader reader(QStringLiteral(":/") + path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QSize original = reader.size();
    qreal ratio = 0;
    if (pixels < original.width())
        ratio = qreal(pixels) / original.width();
    if (pixels < original.height())
        ratio = ratio == 0 ? qreal(pixels) / original.height()
                           : std::min(ratio, qreal(pixels) / original.height());
    if (ratio > 0)
        reader.setScaledSize(
            QSize(qRound(original.width() * ratio), qRound(original.height() * ratio)));
    QImage image = reader.read();
    if (image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // A picture with no transparent pixel is drawn as an opaque one.
    if (image.hasAlphaChannel() && isOpaque(image))
        image.convertTo(QImage::Format_RGB32);
    decoded.insert(key, image);
    return image;
}

// The rows' textures of one window, one per picture and size. Made on the
// GUI thread when the window gets its first row; filled on the render thread
// and emptied there when the window's scene graph goes.
class RowTextures : public QObject {
public:
    explicit RowTextures(QQuickWindow *window) : QObject(window)
    {
        setObjectName(name());
        connect(window, &QQuickWindow::sceneGraphInvalidated, this, &RowTextures::clear,
                Qt::DirectConnection);
    }
    ~RowTextures() override { clear(); }

    // Found by name: the class has no meta-object of its own to be found by.
    static RowTextures *find(QQuickWindow *window)
    {
        return static_cast<RowTextures *>(
            window->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly));
    }
    static void ensure(QQuickWindow *window)
    {
        if (!find(window))
            new RowTextures(window);
    }

    QSGTexture *texture(QQuickWindow *window, const QString &path, int size)
    {
        const int pixels = int(std::lround(size * window->effectiveDevicePixelRatio()));
        QSGTexture *&texture = m_textures[std::pair{path, pixels}];
        if (!texture) {
            const QImage image = rowPicture(path, pixels);
            texture = window->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas);
        }
        return texture;
    }

private:
    static QString name() { return QStringLiteral("levelRowTextures"); }
    void clear()
    {
        qDeleteAll(m_textures);
        m_textures.clear();
    }

    QHash<std::pair<QString, int>, QSGTexture *> m_textures;
};

} // namespace

void LevelRowItem::preparePictures(int iconSize, qreal devicePixelRatio)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    LevelObj open;
    open.isopen = 1;
    open.levelpoint = LevelObj::fullMark;
    const LevelObj locked;
    const QStringList icons{lessonRender::getIcon(open), lessonRender::getIcon(locked)};
    const QStringList decorators{lessonRender::getDecorator(open),
                                 lessonRender::getDecorator(locked)};
    const int iconPixels = int(std::lround(iconSize * devicePixelRatio));
    const int decoratorPixels = int(std::lround(decoratorSize * devicePixelRatio));
    QThreadPool::globalInstance()->start([=] {
        for (const QString &icon : icons)
            rowPicture(icon, iconPixels);
        for (const QString &decorator : decorators)
            rowPicture(decorator, decoratorPixels);
    });
}

LevelRowItem::LevelRowItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setHeight(touchTarget + 2 * padding);
}

void LevelRowItem::setRow(const LevelRowData &row)
{
    if (row.index != m_row.index)
        setObjectName(QStringLiteral("level") + QString::number(row.index + 1));
    const bool sized = row.iconSize != m_row.iconSize;
    m_row = row;
    m_label = lessonRender::getLabel(row.level);
    // The list reads titles only where they show (lessonRender::getMesaj):
    // a row's title is its second line as it is.
    QString mesaj = row.level.title;
    const bool titled = !mesaj.isEmpty() != !m_mesaj.isEmpty();
    m_mesaj = std::move(mesaj);
    QString icon = lessonRender::getIcon(row.level);
    QString decorator = lessonRender::getDecorator(row.level);
    if (sized || icon != m_icon || decorator != m_decorator) {
        m_icon = std::move(icon);
        m_decorator = std::move(decorator);
        m_picturesChanged = true;
        update();
    }
    if (sized)
        setHeight(std::max(row.iconSize, touchTarget) + 2 * padding);
    fillTexts();
    if (sized || titled)
        placeTexts();
    Q_EMIT rowChanged();
}

void LevelRowItem::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void LevelRowItem::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}

void LevelRowItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
        placeTexts();
    }
}

void LevelRowItem::findTexts()
{
    // Looked for until found: the row is made before its children.
    if (m_labelItem)
        return;
    for (QQuickItem *child : childItems()) {
        if (child->objectName() == u"label")
            m_labelItem = child;
        else if (child->objectName() == u"mesaj")
            m_titleItem = child;
    }
    // The label's height is known once it is laid out, after it is made.
    if (m_labelItem)
        connect(m_labelItem, &QQuickItem::heightChanged, this, &LevelRowItem::placeTexts);
}

// A Text's text, through its meta-object: the property is looked up once
// for all rows, whose texts share one type.
static void setText(QQuickItem *text, const QString &value)
{
    static const QMetaObject *type = nullptr;
    static QMetaProperty property;
    if (text->metaObject() != type) {
        type = text->metaObject();
        property = type->property(type->indexOfProperty("text"));
    }
    property.write(text, value);
}

void LevelRowItem::fillTexts()
{
    findTexts();
    if (m_labelItem)
        setText(m_labelItem, m_label);
    if (m_titleItem) {
        setText(m_titleItem, m_mesaj);
        m_titleItem->setVisible(!m_mesaj.isEmpty());
    }
}

// Where anchors would put a centre: a whole pixel, as anchors align centres.
static qreal centreOf(qreal length)
{
    return int(length) % 2 ? (length + 1) / 2 : length / 2;
}

void LevelRowItem::placeTexts()
{
    findTexts();
    if (!m_labelItem)
        return;
    // After the icon and before the decorator; centred in the row, or just
    // above its middle with the title's line just below.
    const qreal x = m_row.iconSize + 2 * margin;
    const qreal w = width() - margin - decoratorSize - labelGap - x;
    const qreal middle = centreOf(height());
    m_labelItem->setX(x);
    m_labelItem->setWidth(w);
    m_labelItem->setY(m_mesaj.isEmpty() ? middle - centreOf(m_labelItem->height())
                                        : middle - m_labelItem->height());
    if (m_titleItem) {
        m_titleItem->setX(x);
        m_titleItem->setY(height() / 2 + 2);
        m_titleItem->setWidth(w);
    }
}

void LevelRowItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Textures are made on the render thread; their keeper is made here.
    if (change == ItemSceneChange && value.window)
        RowTextures::ensure(value.window);
    QQuickItem::itemChange(change, value);
}

QSGNode *LevelRowItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The row's colour, with the icon, the decorator and the divider on it.
    auto *background = static_cast<QSGRectangleNode *>(old);
    QSGImageNode *icon = nullptr;
    QSGImageNode *decorator = nullptr;
    QSGRectangleNode *divider = nullptr;
    if (!background) {
        background = window()->createRectangleNode();
        icon = window()->createImageNode();
        decorator = window()->createImageNode();
        divider = window()->createRectangleNode();
        for (QSGImageNode *picture : {icon, decorator}) {
            picture->setFiltering(QSGTexture::Linear);
            picture->setOwnsTexture(false);
            background->appendChildNode(picture);
        }
        divider->setColor(QColor(0xE3, 0xE6, 0xEE)); // the theme's divider
        background->appendChildNode(divider);
        m_picturesChanged = true;
    } else {
        icon = static_cast<QSGImageNode *>(background->childAtIndex(0));
        decorator = static_cast<QSGImageNode *>(background->childAtIndex(1));
        divider = static_cast<QSGRectangleNode *>(background->childAtIndex(2));
    }
    const qreal w = width();
    const qreal h = height();
    background->setRect(0, 0, w, h);
    background->setColor(m_color);
    RowTextures *textures = m_picturesChanged ? RowTextures::find(window()) : nullptr;
    if (textures && m_row.iconSize > 0) {
        icon->setTexture(textures->texture(window(), m_icon, m_row.iconSize));
        decorator->setTexture(textures->texture(window(), m_decorator, decoratorSize));
        m_picturesChanged = false;
    }
    icon->setRect(margin, (h - m_row.iconSize) / 2, m_row.iconSize, m_row.iconSize);
    decorator->setRect(w - margin - decoratorSize, (h - decoratorSize) / 2, decoratorSize,
                       decoratorSize);
    divider->setRect(0, h - 1, w, 1);
    return background;
}
