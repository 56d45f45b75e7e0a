// Scene-graph render base item: one geometry node, created at the first paint, rebuilt when dirty.
#include "QSGRenderBaseItem.h"

#include "ConsoleLog.h"
#include "GlobalUpdate.h"
#include "QSGColorTextureMaterial.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

#include <cstring>

cQSGRenderBaseItem::cQSGRenderBaseItem(const QString& textureName, unsigned long vertexCapacity, QQuickItem* parent)
    : QQuickItem(parent),
      mTextureName(textureName),
      mColor(QStringLiteral("white")),
      mVertices(vertexCapacity > 0 ? std::make_unique<sColorTextureVertex[]>(vertexCapacity) : nullptr),
      mVertexCapacity(vertexCapacity)
{
    setFlag(ItemHasContents);
    // Qualified: a subclass may declare slots of the same names.
    connect(this, &QQuickItem::widthChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(this, &QQuickItem::heightChanged, this, &cQSGRenderBaseItem::SetHeightDirty);
    connect(this, &QQuickItem::visibleChanged, this, &cQSGRenderBaseItem::SetGeometryDirty);
    connect(cGlobalUpdate::Instance(), &cGlobalUpdate::Update, this, &cQSGRenderBaseItem::UpdateTimer);
}

cQSGRenderBaseItem::~cQSGRenderBaseItem()
{
    // An item deleted while it still has a parent (content whose making was cancelled) leaves it in
    // QQuickItem's destructor, after this one, and hides: the slot must not run on what is left.
    disconnect(this, nullptr, this, nullptr);
}

const QSGGeometry::AttributeSet& cQSGRenderBaseItem::ColorTextureAttributes()
{
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 4, QSGGeometry::UnsignedByteType,
                                                        QSGGeometry::ColorAttribute),
    };
    static const QSGGeometry::AttributeSet set = {3, sizeof(sColorTextureVertex), attributes};
    return set;
}

void cQSGRenderBaseItem::setColor(const QColor& color)
{
    if (color == mColor)
        return;
    mColor = color;
    emit colorChanged();
    MarkUpdatePending();
}

void cQSGRenderBaseItem::SetGeometryDirty()
{
    mGeometryDirty = true;
    MarkUpdatePending();
}

void cQSGRenderBaseItem::MarkUpdatePending()
{
    mUpdatePending = true;
    // Painted with the change that made it: a reading announced by the tick in the tick's frame, anything
    // else (a show, a new range, a colour) in the frame of the action that made it. Left for the next
    // tick, one update would be drawn in two frames: the items repainted directly in this one, this
    // item in the next.
    UpdateTimer();
}

void cQSGRenderBaseItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // What changed while the item was hidden is painted in the frame that shows it.
    if (change == ItemVisibleHasChanged && value.boolValue)
        UpdateTimer();
}

void cQSGRenderBaseItem::SetHeightDirty()
{
    HeightUpdated();
    SetGeometryDirty();
}

void cQSGRenderBaseItem::SetWidthDirty()
{
    WidthUpdated();
    SetGeometryDirty();
}

void cQSGRenderBaseItem::UpdateTimer()
{
    if (!mUpdatePending || !isVisible())
        return;
    update();
    mUpdatePending = false;
}

void cQSGRenderBaseItem::BuildGeometry() {}

void cQSGRenderBaseItem::HeightUpdated() {}

void cQSGRenderBaseItem::WidthUpdated() {}

void cQSGRenderBaseItem::UpdateGeometry(QSGGeometry* geometry)
{
    if (!mVertices)
        return;
    mVertexCount = 0;
    if (width() <= 0 || height() <= 0) {
        geometry->allocate(0);
        return;
    }
    BuildGeometry();
    geometry->allocate(mVertexCount);
    std::memcpy(geometry->vertexData(), mVertices.get(), sizeof(sColorTextureVertex) * std::size_t(mVertexCount));
    mGeometryDirty = false;
}

QSGMaterial* cQSGRenderBaseItem::CreateMaterial()
{
    if (mUseFlatColor) {
        auto* material = new QSGFlatColorMaterial();
        material->setColor(mColor);
        return material;
    }
    auto* material = new cQSGColorTextureMaterial();
    const QImage image(mTextureName);
    material->setTexture(window()->createTextureFromImage(image));
    return material;
}

QSGNode* cQSGRenderBaseItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (oldNode) {
        if (oldNode->type() != QSGNode::GeometryNodeType) {
            LOG_ERROR("Could not get geometry node");
            return oldNode;
        }
        auto* node = static_cast<QSGGeometryNode*>(oldNode);
        if (auto* flat = dynamic_cast<QSGFlatColorMaterial*>(node->material()); flat && flat->color() != mColor) {
            flat->setColor(mColor);
            node->markDirty(QSGNode::DirtyMaterial);
        }
        if (mGeometryDirty) {
            UpdateGeometry(node->geometry());
            node->markDirty(QSGNode::DirtyGeometry);
        }
        return node;
    }

    mGeometryDirty = true;
    auto* geometry = new QSGGeometry(*mAttributes, 3, 0, QSGGeometry::UnsignedShortType);
    geometry->setLineWidth(1);
    geometry->setDrawingMode(mDrawingMode);
    auto* node = new QSGGeometryNode();
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(CreateMaterial());
    node->setFlag(QSGNode::OwnsMaterial);
    UpdateGeometry(geometry);
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

#include "moc_QSGRenderBaseItem.cpp"
