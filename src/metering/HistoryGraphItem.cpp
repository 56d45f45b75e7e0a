// The history bar graph: samples from a history metering driver, drawn as one triangle strip.
#include "HistoryGraphItem.h"

#include "ConsoleLog.h"
#include "GlobalUpdate.h"
#include "HistoryMeteringDriver.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

cHistoryGraphItem::cHistoryGraphItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cHistoryGraphItem::UpdateTimer);
}

void cHistoryGraphItem::setHistoryMeteringDriver(cHistoryMeteringDriver* driver)
{
    if (mDriver == driver)
        return;
    if (mDriver)
        disconnect(mDriver, &cHistoryMeteringDriver::newData, this, &cHistoryGraphItem::NewData);
    mDriver = driver;
    refreshData();
    if (mDriver)
        connect(mDriver, &cHistoryMeteringDriver::newData, this, &cHistoryGraphItem::NewData);
    emit historyMeteringDriverChanged();
}

void cHistoryGraphItem::setNumDataPointsToDisplay(int count)
{
    if (count < 0 || count == mNumDataPoints)
        return;
    mNumDataPoints = count;
    emit numDataPointsToDisplayChanged();
    DropOldest();
    update();
}

void cHistoryGraphItem::setBarColor(const QColor& color)
{
    if (color == mBarColor)
        return;
    mBarColor = color;
    emit barColorChanged();
    update();
}

void cHistoryGraphItem::setInvertY(bool invert)
{
    if (invert == mInvertY)
        return;
    mInvertY = invert;
    emit invertYChanged();
    update();
}

void cHistoryGraphItem::refreshData()
{
    if (mDriver) {
        // One copy of at most the driver's whole history, taken under its lock; trimmed here.
        mData = mDriver->GetNormalisedHistory();
        DropOldest();
    } else {
        mData.clear();
    }
    update();
}

// One call may stand for any number of new readings (the driver hands over at most one at a time):
// the driver's history, not the count of calls, says what arrived. The readings come at the console's
// pace, out of step with the tick the meters follow: repainting on each would draw a second frame per
// meter update, and a hidden graph (a tab not shown) would draw the whole window for nothing.
void cHistoryGraphItem::NewData()
{
    if (!mDriver)
        return;
    mNewsPending = true;
    cGlobalUpdate::Instance()->Request();
}

void cHistoryGraphItem::UpdateTimer()
{
    if (!mNewsPending || !isVisible())
        return;
    mNewsPending = false;
    refreshData();
}

void cHistoryGraphItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // What came while the graph was hidden is taken in the frame that shows it.
    if (change == ItemVisibleHasChanged && value.boolValue)
        UpdateTimer();
}

void cHistoryGraphItem::DropOldest()
{
    if (mData.size() > mNumDataPoints)
        mData.remove(0, mData.size() - mNumDataPoints);
}

void cHistoryGraphItem::FillGeometry(QSGGeometry& geometry) const
{
    const int m = static_cast<int>(mData.size());
    geometry.allocate(4 * m);
    if (m == 0 || mNumDataPoints <= 0)
        return;
    const float h = static_cast<float>(height());
    const float barWidth = static_cast<float>(static_cast<double>(width()) / mNumDataPoints);
    const int firstSlot = mNumDataPoints - m;
    QSGGeometry::Point2D* v = geometry.vertexDataAsPoint2D();
    for (int i = 0; i < m; ++i) {
        const float d = static_cast<float>(mData[i]);
        const float x0 = barWidth * static_cast<float>(firstSlot + i);
        const float x1 = barWidth * static_cast<float>(firstSlot + i + 1);
        if (mInvertY) {
            v[4 * i + 0].set(x0, 0);
            v[4 * i + 1].set(x0, d * h);
            v[4 * i + 2].set(x1, 0);
            v[4 * i + 3].set(x1, d * h);
        } else {
            v[4 * i + 0].set(x0, h);
            v[4 * i + 1].set(x0, (1 - d) * h);
            v[4 * i + 2].set(x1, h);
            v[4 * i + 3].set(x1, (1 - d) * h);
        }
    }
}

QSGNode* cHistoryGraphItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGGeometryNode*>(nullptr);
    if (oldNode) {
        if (oldNode->type() != QSGNode::GeometryNodeType) {
            LOG_ERROR("Could not get geometry node");
            return oldNode;
        }
        node = static_cast<QSGGeometryNode*>(oldNode);
        if (auto* material = dynamic_cast<QSGFlatColorMaterial*>(node->material())) {
            if (material->color() != mBarColor) {
                material->setColor(mBarColor);
                node->markDirty(QSGNode::DirtyMaterial);
            }
        }
    } else {
        node = new QSGGeometryNode();
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 3);
        geometry->setLineWidth(1);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        auto* material = new QSGFlatColorMaterial();
        material->setColor(mBarColor);
        node->setMaterial(material);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    FillGeometry(*node->geometry());
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

#include "moc_HistoryGraphItem.cpp"
