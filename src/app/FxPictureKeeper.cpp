// The QML singleton "FxPictures": keeps the decoded pictures of the FX panels met last, within a bound.
#include "FxPictureKeeper.h"

#include <QImageReader>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

namespace
{

// QML's Image and nothing else: an animated image decodes its frames outside the picture cache.
bool IsStillImage(const QObject* item)
{
    return item->inherits("QQuickImage") && !item->inherits("QQuickAnimatedImage");
}

// The file behind a packed or local picture; empty for a provider's ("image:") or a remote one.
QString FileOf(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

void Collect(QQuickItem* item, QList<QQuickItem*>& images)
{
    if (IsStillImage(item))
        images.append(item);
    for (QQuickItem* child : item->childItems())
        Collect(child, images);
}

} // namespace

cFxPictureKeeper::cFxPictureKeeper(QQmlEngine* engine, qint64 boundBytes, QObject* parent)
    : QObject(parent), mHolderComponent(engine), mBoundBytes(boundBytes)
{
    mHolderComponent.setData("import QtQuick\nImage { visible: false }\n", QUrl());
}

cFxPictureKeeper::~cFxPictureKeeper() = default;

QObject* cFxPictureKeeper::QmlInstance(QQmlEngine* engine, QJSEngine*)
{
    return new cFxPictureKeeper(engine);
}

void cFxPictureKeeper::keep(QQuickItem* panel)
{
    if (!panel || !mHolderComponent.isReady())
        return;
    QList<QQuickItem*> images;
    Collect(panel, images);
    // Each of the panel's pictures is moved (or made) in front, so they are the first ones held.
    QSet<QString> held;
    for (QQuickItem* image : images) {
        const QString key = Hold(image);
        if (!key.isEmpty())
            held.insert(key);
    }
    Shrink(static_cast<std::size_t>(held.size()));
    emit keptChanged();
}

void cFxPictureKeeper::clear()
{
    mByKey.clear();
    mOrder.clear();
    mBytes = 0;
    emit keptChanged();
}

QString cFxPictureKeeper::Hold(QQuickItem* image)
{
    // Image.Ready and Image.Loading: a picture decoded on another thread is held as it is being decoded.
    constexpr int kReady = 1;
    constexpr int kLoading = 2;
    const QUrl source = image->property("source").toUrl();
    const QString file = FileOf(source);
    const int status = image->property("status").toInt();
    if (file.isEmpty() || !image->property("cache").toBool() || (status != kReady && status != kLoading))
        return {};
    // Qt keys a picture by the size asked for, and an image reads back the picture's own size when none
    // was asked for (none while it decodes): a size read while it decodes, or another than the file's,
    // is one asked for, and so is that of the project's vector image, which always asks for one.
    const QSize shown = image->property("sourceSize").toSize();
    const QSize natural = QImageReader(file).size();
    const QQuickItem* owner = image->parentItem();
    const bool sized = !shown.isEmpty()
                       && (status == kLoading || shown != natural || (owner && owner->property("imageWidth").isValid()));
    const int fillMode = image->property("fillMode").toInt();
    const QRectF clip = image->property("sourceClipRect").toRectF();
    const QString key = QStringLiteral("%1|%2x%3|%4|%5,%6,%7,%8")
                            .arg(source.toString())
                            .arg(sized ? shown.width() : -1)
                            .arg(sized ? shown.height() : -1)
                            .arg(fillMode)
                            .arg(clip.x())
                            .arg(clip.y())
                            .arg(clip.width())
                            .arg(clip.height());
    if (const auto known = mByKey.constFind(key); known != mByKey.cend()) {
        mOrder.splice(mOrder.begin(), mOrder, known.value());
        return key;
    }
    // (Not the orientation: set at all, even to what it reads, it makes another key than the default.)
    QVariantMap properties{{QStringLiteral("source"), source}, {QStringLiteral("fillMode"), fillMode}};
    if (sized)
        properties.insert(QStringLiteral("sourceSize"), shown);
    if (status == kLoading)
        properties.insert(QStringLiteral("asynchronous"), true);
    if (clip.isValid())
        properties.insert(QStringLiteral("sourceClipRect"), clip);
    std::unique_ptr<QObject> holder(mHolderComponent.createWithInitialProperties(properties));
    const int held = holder ? holder->property("status").toInt() : 0;
    if (held != kReady && held != kLoading)
        return {};
    const QSize size = sized ? shown : natural;
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    mOrder.push_front({key, std::move(holder), bytes});
    mByKey.insert(key, mOrder.begin());
    mBytes += bytes;
    return key;
}

void cFxPictureKeeper::Shrink(std::size_t panelCount)
{
    while (mBytes > mBoundBytes && mOrder.size() > panelCount) {
        mBytes -= mOrder.back().mBytes;
        mByKey.remove(mOrder.back().mKey);
        mOrder.pop_back();
    }
}
