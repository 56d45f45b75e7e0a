// The QML singleton "FxPictures": keeps the decoded pictures of the FX panels met last, within a bound, so
// that a panel made again finds them decoded.
#pragma once

#include <QHash>
#include <QObject>
#include <QQmlComponent>
#include <QString>

#include <list>
#include <memory>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

// Qt 6.4's picture cache lets go of unreferenced pictures beyond 2 MB in all, so the pictures of a panel
// (each program's artwork is several MB) were decoded anew whenever it was made again: its side shown
// again, a program met a moment ago. The keeper holds each picture through a hidden image of its own, made
// with what Qt keys a picture by (address, size asked for, clip, fill), so that an image of a
// new panel asking for it is served the picture already decoded.
class cFxPictureKeeper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int keptCount READ KeptCount NOTIFY keptChanged)
    Q_PROPERTY(qint64 keptBytes READ KeptBytes NOTIFY keptChanged)
    Q_PROPERTY(qint64 boundBytes READ BoundBytes CONSTANT)

public:
    // What the pictures held may take in all, counted decoded (4 bytes a pixel), except that those of the
    // panel kept last are held whatever they take.
    static constexpr qint64 kBoundBytes = qint64(32) << 20;

    explicit cFxPictureKeeper(QQmlEngine* engine, qint64 boundBytes = kBoundBytes, QObject* parent = nullptr);
    ~cFxPictureKeeper() override;
    cFxPictureKeeper(const cFxPictureKeeper&) = delete;
    cFxPictureKeeper& operator=(const cFxPictureKeeper&) = delete;

    // The singleton provider: one keeper per engine, which owns it.
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine*);

    // Holds the pictures of every image under `panel` (made, not yet let go); those held longest unused go
    // while the rest exceed the bound, never one of `panel`'s.
    Q_INVOKABLE void keep(QQuickItem* panel);
    // Lets every picture go.
    Q_INVOKABLE void clear();

    int KeptCount() const { return static_cast<int>(mOrder.size()); }
    qint64 KeptBytes() const { return mBytes; }
    qint64 BoundBytes() const { return mBoundBytes; }

signals:
    void keptChanged();

private slots:
    void PictureStatusSlot();

private:
    struct sKept {
        QString mKey;
        std::unique_ptr<QObject> mHolder;
        qint64 mBytes = 0;
    };

    // Holds the picture of `image` in front; its key, or empty when it is not one to hold.
    QString Hold(QQuickItem* image);
    void HoldWhenReady(QQuickItem* image);
    // Lets the pictures held longest unused go while all exceed the bound, never one of the last panel's.
    void Shrink();

    QQmlComponent mHolderComponent;
    const qint64 mBoundBytes;
    // Most recently kept first.
    std::list<sKept> mOrder;
    QHash<QString, std::list<sKept>::iterator> mByKey;
    qint64 mBytes = 0;
    // How many of the first ones held are the last panel's.
    std::size_t mPanelCount = 0;
};
