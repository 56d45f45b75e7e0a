// Base of the items that draw one scene-graph geometry node of their own, with Qt's flat-colour
// material or the colour-texture material, repainted in the frame of the change that made it: the
// readings of the global update tick in the tick's frame, once the item is visible.
#pragma once

#include <QColor>
#include <QQuickItem>
#include <QSGGeometry>
#include <QString>

#include <cstdint>
#include <memory>

class QSGMaterial;

// One vertex of the colour-texture layout: 20 bytes, no gaps.
struct sColorTextureVertex {
    float x;
    float y;
    float u;
    float v;
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;

    // A colour word is stored lowest byte first: bits 0-7 red ... bits 24-31 alpha.
    void SetColor(std::uint32_t word)
    {
        r = static_cast<std::uint8_t>(word);
        g = static_cast<std::uint8_t>(word >> 8);
        b = static_cast<std::uint8_t>(word >> 16);
        a = static_cast<std::uint8_t>(word >> 24);
    }
};
static_assert(sizeof(sColorTextureVertex) == 20, "the colour-texture layout has a 20-byte stride");

class cQSGRenderBaseItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    cQSGRenderBaseItem(const QString& textureName, unsigned long vertexCapacity, QQuickItem* parent = nullptr);
    ~cQSGRenderBaseItem() override;

    QColor color() const { return mColor; }
    // A different colour is stored and repainted; the geometry stays.
    void setColor(const QColor& color);

    // Position, texture coordinate and colour bytes: attributes 0 to 2, stride 20.
    static const QSGGeometry::AttributeSet& ColorTextureAttributes();

signals:
    void colorChanged();

public slots:
    void SetGeometryDirty();
    void SetHeightDirty();
    void SetWidthDirty();
    void UpdateTimer();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    // Repaints the item now, or when it shows.
    void MarkUpdatePending();

    // Fills mVertices (never beyond the capacity) and sets mVertexCount.
    virtual void BuildGeometry();
    // Writes the node's geometry; clears mGeometryDirty once written.
    virtual void UpdateGeometry(QSGGeometry* geometry);
    virtual void HeightUpdated();
    virtual void WidthUpdated();

    unsigned long VertexCapacity() const { return mVertexCapacity; }

    QString mTextureName;
    QColor mColor;
    bool mGeometryDirty = true;
    // A new item draws its first node when it joins a window: nothing is pending before a change.
    bool mUpdatePending = false;
    bool mUseFlatColor = true;
    unsigned int mDrawingMode = QSGGeometry::DrawTriangleStrip;
    // A node's geometry keeps a reference to its attribute set, and the render thread may still draw the
    // node after the item is gone: only a set that lives as long as the program will do.
    const QSGGeometry::AttributeSet* mAttributes = &QSGGeometry::defaultAttributes_Point2D();
    std::unique_ptr<sColorTextureVertex[]> mVertices;
    int mVertexCount = 0;

private:
    QSGMaterial* CreateMaterial();

    unsigned long mVertexCapacity;
};
