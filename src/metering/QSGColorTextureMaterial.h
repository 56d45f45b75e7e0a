// The material of textured triangles tinted by a colour per vertex, with its shader: nearest
// sampling, clamped at the edges. The material owns the texture it is given.
#pragma once

#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>

#include <memory>

class cQSGColorTextureMaterial : public QSGMaterial
{
public:
    cQSGColorTextureMaterial();
    // Deletes the texture: nothing else holds the one the paint step made for this node.
    ~cQSGColorTextureMaterial() override;

    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode renderMode) const override;

    // Takes ownership; blends when the texture has an alpha channel.
    void setTexture(QSGTexture* texture);
    QSGTexture* texture() const { return mTexture.get(); }

    QSGTexture::Filtering mFiltering = QSGTexture::Nearest;
    QSGTexture::Filtering mMipmapFiltering = QSGTexture::None;
    QSGTexture::WrapMode mHorizontalWrap = QSGTexture::ClampToEdge;
    QSGTexture::WrapMode mVerticalWrap = QSGTexture::ClampToEdge;
    QSGTexture::AnisotropyLevel mAnisotropy = QSGTexture::AnisotropyNone;

private:
    std::unique_ptr<QSGTexture> mTexture;
};

class cQSGColorTextureMaterialShader : public QSGMaterialShader
{
public:
    cQSGColorTextureMaterialShader();
    ~cQSGColorTextureMaterialShader() override;

    bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override;
    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture, QSGMaterial* newMaterial,
                            QSGMaterial* oldMaterial) override;
};
