// The QML singleton "FxPictures": keeps the decoded pictures of the FX panels met last, within a bound.
#include "FxPictureKeeper.h"

#include <QImageReader>
#include <QMetaMethod>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

namespace {

// Image.Ready and Image.Loading.
constexpr int kReady = 1;
constexpr int kLoading = 2;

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
    // Each of the panel's pictures is moved (or made) in front, so they are the first ones held; one still
    // being decoded on another thread is held once it is ready, never through a holder decoding it as well.
    QSet<QString> held;
    for (QQuickItem* image : images) {
        const QString key = Hold(image);
        if (!key.isEmpty())
            held.insert(key);
        else if (image->property("status").toInt() == kLoading)
            HoldWhenReady(image);
    }
    mPanelCount = static_cast<std::size_t>(held.size());
    Shrink();
    emit keptChanged();
}

void cFxPictureKeeper::HoldWhenReady(QQuickItem* image)
{
    const QMetaObject* meta = image->metaObject();
    const QMetaMethod changed = meta->property(meta->indexOfProperty("status")).notifySignal();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("PictureStatusSlot()"));
    connect(image, changed, this, slot, Qt::UniqueConnection);
}

void cFxPictureKeeper::PictureStatusSlot()
{
    auto* image = qobject_cast<QQuickItem*>(sender());
    const int status = image ? image->property("status").toInt() : 0;
    if (status == kLoading)
        return;
    disconnect(image, nullptr, this, nullptr);
    if (status == kReady && !Hold(image).isEmpty()) {
        ++mPanelCount;
        Shrink();
        emit keptChanged();
    }
}

void cFxPictureKeeper::clear()
{
    mPanelCount = 0;
    mByKey.clear();
    mOrder.clear();
    mBytes = 0;
    emit keptChanged();
}

QString cFxPictureKeeper::Hold(QQuickItem* image)
{
    const QUrl source = image->property("source").toUrl();
    const QString file = FileOf(source);
    const int status = image->property("status").toInt();
    if (file.isEmpty() || !image->property("cache").toBool() || status != kReady)
        return {};
    // Qt keys a picture by the size asked for, and an image reads back the picture's own size when none
    // was asked for: another size than the file's is one asked for, and so is that of the project's
    // vector image, which always asks for one.
    const QSize shown = image->property("sourceSize").toSize();
    const QSize natural = QImageReader(file).size();
    const QQuickItem* owner = image->parentItem();
    const bool sized = !shown.isEmpty() && (shown != natural || (owner && owner->property("imageWidth").isValid()));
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
    if (clip.isValid())
        properties.insert(QStringLiteral("sourceClipRect"), clip);
    std::unique_ptr<QObject> holder(mHolderComponent.createWithInitialProperties(properties));
    if (!holder || holder->property("status").toInt() != kReady)
        return {};
    const QSize size = sized ? shown : natural;
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    mOrder.push_front({key, std::move(holder), bytes});
    mByKey.insert(key, mOrder.begin());
    mBytes += bytes;
    return key;
}

void cFxPictureKeeper::Shrink()
{
    while (mBytes > mBoundBytes && mOrder.size() > mPanelCount) {
        mBytes -= mOrder.back().mBytes;
        mByKey.remove(mOrder.back().mKey);
        mOrder.pop_back();
    }
}
