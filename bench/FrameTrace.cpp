// What each frame of a window changed.
#include "FrameTrace.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>

namespace {

// What an item shows besides its place: the properties of the common visual types that change a picture.
constexpr const char* kLooks[] = {"color",  "text",   "source",      "contentX",     "contentY",
                                  "state", "status", "paintedWidth", "currentIndex", "value"};
// Labels for the first ten values TakeItem stores, in the same order; the values of kLooks follow.
// OnFrame finds names by index and reads visibility at index 5, so a change of order must be made
// in all three places.
constexpr const char* kPlaces[] = {"x", "y", "w", "h", "opacity", "visible", "scale", "rotation", "z", "children"};
// Lines printed for one frame at most.
constexpr int kMostChanges = 12;

// Cuts the suffix QML adds to a generated class, then the QQuick prefix: "QQuickRectangle_QML_5"
// becomes "Rectangle".
QString TypeName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    for (const char* suffix : {"_QMLTYPE_", "_QML_"}) {
        const int at = name.indexOf(QLatin1String(suffix));
        if (at > 0)
            name.truncate(at);
    }
    if (name.startsWith(QLatin1String("QQuick")))
        name.remove(0, 6);
    return name;
}

} // namespace

cFrameTrace::cFrameTrace(QQuickWindow* window) : mWindow(window)
{
    connect(window, &QQuickWindow::afterAnimating, this, [this] { OnFrame(); }, Qt::DirectConnection);
    // With the threaded render loop this signal comes from the render thread, and the direct
    // connection runs the handler there, so it does no more than raise the atomic counter.
    connect(window, &QQuickWindow::frameSwapped, this, [this] { ++mSwapped; }, Qt::DirectConnection);
}

QString cFrameTrace::Describe(const QQuickItem* item)
{
    // The item's type and name, with those of its nearest named or typed ancestors, and its document.
    QStringList path;
    int depth = 0;
    // Stops after four levels, the item included; prepending puts the outermost ancestor first.
    for (const QQuickItem* at = item; at && depth < 4; at = at->parentItem(), ++depth) {
        QString part = TypeName(at);
        if (!at->objectName().isEmpty())
            part += QLatin1Char('#') + at->objectName();
        path.prepend(part);
    }
    QString where;
    // An item that was not made by QML may have no context, which leaves the brackets empty.
    if (const QQmlContext* context = qmlContext(item))
        where = context->baseUrl().fileName();
    return path.join(QLatin1Char('/')) + QStringLiteral(" (") + where + QLatin1Char(')');
}

void cFrameTrace::PaintedSlot()
{
    if (const auto* item = qobject_cast<const QQuickItem*>(sender()))
        mPainted << QStringLiteral("painted ") + Describe(item);
}

void cFrameTrace::TakeItem(const QQuickItem* item, tSnapshot& into)
{
    QStringList values;
    // Scene coordinates make a moved parent show up as a change of its descendants too.
    const QPointF at = item->mapToScene(QPointF(0, 0));
    values << QString::number(at.x(), 'f', 1) << QString::number(at.y(), 'f', 1)
           << QString::number(item->width(), 'f', 1) << QString::number(item->height(), 'f', 1)
           << QString::number(item->opacity(), 'f', 3) << QString::number(item->isVisible())
           << QString::number(item->scale(), 'f', 3) << QString::number(item->rotation(), 'f', 1)
           << QString::number(item->z()) << QString::number(item->childItems().size());
    for (const char* look : kLooks) {
        const QVariant value = item->property(look);
        // A property the item lacks still takes a slot, so every item has twenty values and two
        // snapshots compare index by index.
        values << (value.isValid() ? value.toString() : QString());
    }
    into[item] = values;
    // Canvases tell when they paint.
    const int paint = item->metaObject()->indexOfSignal("paint(QRect)");
    // Each pass walks the items again, so without the unique connection a canvas would report one
    // paint several times. Looking the signal up by name spares a dependency on the canvas class.
    if (paint >= 0)
        QObject::connect(item, item->metaObject()->method(paint), this,
                         metaObject()->method(metaObject()->indexOfSlot("PaintedSlot()")), Qt::UniqueConnection);
    // Hidden items are walked as well: what changes there (a text laid out again, an item added) still
    // asks for a frame.
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children)
        TakeItem(child, into);
}

void cFrameTrace::Take(tSnapshot& into)
{
    into.clear();
    TakeItem(mWindow->contentItem(), into);
}

void cFrameTrace::Begin(const std::string& label)
{
    mLabel = label;
    mPasses = 0;
    mSwapped = 0;
    mReport.clear();
    // The baseline for the first frame. The clock starts after this walk, so its cost stays out of
    // the reported times.
    Take(mLast);
    mPainted.clear();
    mStart = std::chrono::steady_clock::now();
    mActive = true;
}

void cFrameTrace::OnFrame()
{
    // The signals stay connected between traces; outside Begin and End a frame costs just this
    // test.
    if (!mActive)
        return;
    ++mPasses;
    // A mark among the renderer's own messages (QSG_RENDERER_DEBUG), which follow it for this frame.
    std::fprintf(stderr, "--- frame %d of %s\n", mPasses, mLabel.c_str());
    tSnapshot now;
    Take(now);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mStart).count();
    QStringList changes;
    int added = 0;
    for (const auto& [item, values] : now) {
        const auto was = mLast.find(item);
        if (was == mLast.end()) {
            // All new items are counted, but at most three are described, so that a freshly built
            // page does not crowd out other changes.
            if (++added <= 3)
                changes << QStringLiteral("new ") + Describe(item);
            continue;
        }
        if (was->second == values)
            continue;
        QStringList fields;
        for (int i = 0; i < values.size(); ++i) {
            if (values[i] == was->second[i])
                continue;
            // Index 12, for example, is past the ten places and names kLooks[2], "source".
            const char* name = i < int(std::size(kPlaces)) ? kPlaces[i] : kLooks[i - int(std::size(kPlaces))];
            fields << QStringLiteral("%1 %2>%3").arg(QLatin1String(name), was->second[i].left(24), values[i].left(24));
        }
        // Marks items invisible both before and now; one that has just been hidden is listed
        // without the mark.
        const bool hidden = !item->isVisible() && was->second[5] == values[5];
        changes << (hidden ? QStringLiteral("(hidden) ") : QString()) + Describe(item) + QStringLiteral(": ") +
                       fields.join(QStringLiteral(", "));
    }
    int removed = 0;
    // Items that are gone are counted by pointer and never described, since they may already be
    // destroyed.
    for (const auto& [item, values] : mLast) {
        if (!now.count(item))
            ++removed;
    }
    // The first figure counts description lines, before paints are added: five new items and two
    // altered ones give "5 items changed, 5 shown".
    std::string line = "  frame " + std::to_string(mPasses) + " at " + std::to_string(int(ms)) + " ms: " +
                       std::to_string(changes.size()) + " items changed, " + std::to_string(added) + " shown, " +
                       std::to_string(removed) + " gone\n";
    // Sorting makes the order independent of item addresses. Paints noted since the previous pass
    // go in front, so they are the last to be lost to the limit of twelve lines.
    changes.sort();
    changes = mPainted + changes;
    mPainted.clear();
    for (int i = 0; i < changes.size() && i < kMostChanges; ++i)
        line += "    " + changes[i].toStdString() + "\n";
    mReport += line;
    // This frame becomes the baseline for the next, so each report holds one frame's differences.
    mLast.swap(now);
}

void cFrameTrace::End()
{
    // A call without a running trace prints nothing.
    if (!mActive)
        return;
    mActive = false;
    std::printf("FRAMES\t%s\t%d passes\t%d swapped\n%s", mLabel.c_str(), mPasses, mSwapped.load(), mReport.c_str());
    std::fflush(stdout);
}
