// The mini meter group: levels follow the drivers' signals, which the global tick announces; the
// geometry is rebuilt in the frame of the change, once the bank shows.
#include "MiniMeterGroupItem.h"

#include "Channel.h"
#include "ConsoleLog.h"
#include "GlobalUpdate.h"
#include "MeteringDriver.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

// Turns the gains of a run of channels into block columns, redrawing only when something visible
// changed. setChannels picks the run, and AllChannelsDataChanged then builds one entry per column
// in mMeterDrivers and mLevels, which share their index. Driver signals update single levels
// through GainChanged, and MarkUpdatePending requests a repaint or, while the item is hidden,
// holds it until the item shows. FillGeometry finally turns the levels into vertices when the
// scene graph asks for the node.
cMiniMeterGroupItem::cMiniMeterGroupItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cMiniMeterGroupItem::UpdateTimer);
}

void cMiniMeterGroupItem::setMinDb(float value)
{
    if (value == mMinDb)
        return;
    mMinDb = value;
    emit minDbChanged();
    MarkUpdatePending();
}

void cMiniMeterGroupItem::setMaxDb(float value)
{
    if (value == mMaxDb)
        return;
    mMaxDb = value;
    emit maxDbChanged();
    MarkUpdatePending();
}

void cMiniMeterGroupItem::setBlockWidth(float value)
{
    if (value == mBlockWidth)
        return;
    mBlockWidth = value;
    emit blockWidthChanged();
}

void cMiniMeterGroupItem::setBlockHeight(float value)
{
    if (value == mBlockHeight)
        return;
    mBlockHeight = value;
    emit blockHeightChanged();
}

void cMiniMeterGroupItem::setEnabled(bool enabled)
{
    mEnabled = enabled;
    // Level 0 is painted as a column of dim blocks. GainChanged ignores the drivers while the item
    // is off, so nothing raises the levels again until it is on.
    if (!enabled) {
        std::fill(mLevels.begin(), mLevels.end(), 0.0f);
        MarkUpdatePending();
    }
    emit enabledChanged();
}

void cMiniMeterGroupItem::setChannels(QQmlObjectListModel<cChannel>* AllChannels, int StartIndex, int Count)
{
    // Without this the previous list would go on triggering rebuilds of entries that belong to the
    // new one.
    for (const QMetaObject::Connection& c : std::as_const(mModelConnections))
        disconnect(c);
    mModelConnections.clear();
    mAllChannels = AllChannels;
    if (AllChannels) {
        mModelConnections = {
            connect(AllChannels, &QObject::destroyed, this, &cMiniMeterGroupItem::AllChannelsDestroyed),
            connect(AllChannels, &QAbstractItemModel::rowsInserted, this, &cMiniMeterGroupItem::AllChannelsDataChanged),
            connect(AllChannels, &QAbstractItemModel::rowsRemoved, this, &cMiniMeterGroupItem::AllChannelsDataChanged),
            connect(AllChannels, &QAbstractItemModel::rowsMoved, this, &cMiniMeterGroupItem::AllChannelsDataChanged),
        };
    }
    mStartIndex = StartIndex;
    mCount = Count;
    // Runs after start and count are stored, since the rebuild reads both. A negative Count takes
    // all rows from StartIndex to the end.
    AllChannelsDataChanged();
}

void cMiniMeterGroupItem::AllChannelsDestroyed()
{
    // Entries and driver connections stay as they are; Qt itself drops the connections of a
    // destroyed sender, so the handles can simply be forgotten.
    mAllChannels = nullptr;
    mModelConnections.clear();
}

void cMiniMeterGroupItem::DisconnectDrivers()
{
    // The driver lambdas hold entry numbers, so they must be cut before the lists are refilled;
    // otherwise an old driver would write into another channel's column.
    for (const QMetaObject::Connection& c : std::as_const(mDriverConnections))
        disconnect(c);
    mDriverConnections.clear();
    mMeterDrivers.clear();
    mLevels.clear();
}

void cMiniMeterGroupItem::AllChannelsDataChanged()
{
    DisconnectDrivers();
    // The row count, not the model's count property: the latter follows rowsInserted and rowsRemoved,
    // which rebuild the entries here.
    const int rows = mAllChannels ? mAllChannels->rowCount() : 0;
    if (mAllChannels && mStartIndex >= 0 && mStartIndex < rows) {
        const int available = rows - mStartIndex;
        // With 20 rows, start 16 and count 8, only 4 rows are available and taken; the loop at the
        // end pads the remaining 4 entries. A count of -1 takes the same 4 and pads none.
        const int taken = (mCount < 0 || mCount > available) ? available : mCount;
        for (int i = 0; i < taken; ++i) {
            cChannel* channel = mAllChannels->at(mStartIndex + i);
            // The meter is a property of the audio channel classes; reading it by name keeps every
            // channel class that offers one usable here.
            cMeteringDriver* driver = nullptr;
            // A channel without that property yields an invalid QVariant, whose value is a null
            // pointer, so it is treated as having no meter.
            if (channel && cChannel::IsAudioType(channel->uiChannelType()))
                driver = channel->property("meterDriver").value<cMeteringDriver*>();
            // Taken before the append, so it is the index this driver is about to get in both
            // lists.
            const int entry = static_cast<int>(mMeterDrivers.size());
            if (driver) {
                mDriverConnections.append(
                    connect(driver, &QObject::destroyed, this, [this, entry] { DriverDestroyed(entry); }));
                mDriverConnections.append(
                    connect(driver, &cMeteringDriver::gainChanged, this, [this, entry] { GainChanged(entry); }));
                mMeterDrivers.append(driver);
                mLevels.append(mEnabled ? LevelOf(driver->gain()) : 0.0f);
            } else {
                // A channel without a meter still takes an entry, which keeps the later columns at
                // their channels' positions.
                mMeterDrivers.append(nullptr);
                mLevels.append(-1.0f);
            }
        }
    }
    while (mMeterDrivers.size() < mCount) {
        mMeterDrivers.append(nullptr);
        mLevels.append(-1.0f);
    }
    MarkUpdatePending();
}

void cMiniMeterGroupItem::DriverDestroyed(int entry)
{
    if (entry < 0 || entry >= mMeterDrivers.size())
        return;
    // The list holds raw pointers, so this is what stops a dead driver from being read. The entry
    // is blanked and not removed, because the other lambdas rely on their indices.
    mMeterDrivers[entry] = nullptr;
    mLevels[entry] = -1.0f;
    MarkUpdatePending();
}

void cMiniMeterGroupItem::GainChanged(int entry)
{
    if (!mEnabled || entry < 0 || entry >= mMeterDrivers.size())
        return;
    const cMeteringDriver* driver = mMeterDrivers.at(entry);
    const float level = driver ? LevelOf(driver->gain()) : -1.0f;
    // Compared after clamping, so a gain moving about below minDb stays at 0 and causes no
    // repaint.
    if (level != mLevels.at(entry)) {
        mLevels[entry] = level;
        MarkUpdatePending();
    }
}

float cMiniMeterGroupItem::LevelOf(int gain) const
{
    // On the default scale of -40 to 18 dB, a gain of -2816 (-11 dB) gives (-2816 + 10240) / 14848
    // = 0.5.
    const float level =
        (static_cast<float>(gain) - mMinDb * 256.0f) / ((mMaxDb - mMinDb) * 256.0f);
    // 0/0 arises when minDb equals maxDb and the gain sits exactly there; std::clamp would pass
    // the NaN on.
    if (std::isnan(level))
        return 0.0f;
    return std::clamp(level, 0.0f, 1.0f);
}

void cMiniMeterGroupItem::MarkUpdatePending()
{
    mUpdatePending = true;
    // Painted with the change that made it: levels announced by the tick in the tick's frame, new
    // channels in the frame of the switch that brought them.
    UpdateTimer();
}

void cMiniMeterGroupItem::UpdateTimer()
{
    // A hidden bank draws nothing: its levels are painted when it shows.
    if (!mUpdatePending || !isVisible())
        return;
    // Only schedules a paint: several requests before the next frame end in a single
    // updatePaintNode.
    update();
    mUpdatePending = false;
}

void cMiniMeterGroupItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // What changed while the bank was hidden is painted in the frame that shows it.
    if (change == ItemVisibleHasChanged && value.boolValue)
        UpdateTimer();
}

void cMiniMeterGroupItem::FillGeometry(QSGGeometry& geometry) const
{
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0) {
        geometry.allocate(0);
        return;
    }
    const int entries = static_cast<int>(mLevels.size());
    // Must come before the vertex pointer is fetched, as allocating replaces the buffer.
    geometry.allocate(entries * kVerticesPerEntry);
    QSGGeometry::ColoredPoint2D* v = geometry.vertexDataAsColoredPoint2D();
    // A tenth of the height less a gap of 2 pixels, rounded down. For a height of 105 the blocks
    // are 8 high, the pitch is 10, and the 5 spare pixels put y0 at 2 when mBlockHeight is 0.
    const int blockH = static_cast<int>(std::floor(h / 10.0 - 2.0));
    const int pitch = blockH + 2;
    // mBlockHeight does not size the blocks: it moves the centred stack down by half its value.
    const int y0 = static_cast<int>(mBlockHeight + (h - 10.0 * pitch - mBlockHeight) / 2.0);
    for (int j = 0; j < entries; ++j) {
        const float level = mLevels.at(j);
        // Each column gets an eighth of the width, so eight entries fill the item.
        const float x = static_cast<float>(j * (w / 8.0) + 1.0);
        const float x1 = x + mBlockWidth;
        for (int k = 0; k < kBlocks; ++k) {
            // Brightness of block k, counted from the top. At level 0.5 the product is 5, so
            // blocks 0 to 4 are dim and 5 to 9 fully lit; at level 1 it is 0 and all ten are lit.
            // A negative level leaves the column fully transparent.
            float f = 0.0f;
            if (level < 0)
                f = 0.0f;
            else if (level == 0)
                f = 0.33f;
            else
                f = (1.0f - level) * 10.0f > static_cast<float>(k) ? 0.33f : 1.0f;
            // The alpha equals the brightest channel because vertex colours are expected
            // premultiplied. Block 0 is red, 1 and 2 mix red and green to yellow, and the rest are
            // green.
            const auto b = static_cast<uchar>(f * 255.0f);
            const uchar r = k <= 2 ? b : 0;
            const uchar g = k >= 1 ? b : 0;
            const float y = static_cast<float>(y0 + k * pitch);
            const float yb = y + static_cast<float>(blockH);
            // Two triangles sharing the diagonal from top left to bottom right.
            v[0].set(x, y, r, g, 0, b);
            v[1].set(x1, y, r, g, 0, b);
            v[2].set(x1, yb, r, g, 0, b);
            v[3].set(x, y, r, g, 0, b);
            v[4].set(x, yb, r, g, 0, b);
            v[5].set(x1, yb, r, g, 0, b);
            v += 6;
        }
    }
}

QSGNode* cMiniMeterGroupItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGGeometryNode* node = nullptr;
    if (oldNode) {
        if (oldNode->type() != QSGNode::GeometryNodeType) {
            LOG_ERROR("Could not get geometry node");
            return oldNode;
        }
        node = static_cast<QSGGeometryNode*>(oldNode);
    } else {
        node = new QSGGeometryNode();
        // The initial 3 vertices are only a placeholder; FillGeometry allocates the real number
        // before the node is returned.
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 3, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setLineWidth(1);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        // With both ownership flags set, the node deletes its geometry and material, so nothing
        // here has to free them.
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial());
        node->setFlag(QSGNode::OwnsMaterial);
    }
    FillGeometry(*node->geometry());
    // The scene graph does not notice rewritten vertices by itself; without this mark a reused
    // node could keep showing the old levels.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

#include "moc_MiniMeterGroupItem.cpp"
