// Colour-texture material and shader: the matrix at uniform offset 0 and one sampled texture.
#include "QSGColorTextureMaterial.h"

#include <QMatrix4x4>

#include <cstring>

// Supplies the scene graph with a textured material and the shader that draws it. The material
// owns the texture and holds the sampling settings; at draw time the shader copies the matrix into
// the uniform buffer, applies those settings to the texture and hands it to the renderer.
cQSGColorTextureMaterial::cQSGColorTextureMaterial() = default;

cQSGColorTextureMaterial::~cQSGColorTextureMaterial() = default;

QSGMaterialType* cQSGColorTextureMaterial::type() const
{
    // The address of this static is the material's identity: the renderer shares shaders between
    // materials returning the same pointer, so it must be one object for the whole class.
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* cQSGColorTextureMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new cQSGColorTextureMaterialShader();
}

void cQSGColorTextureMaterial::setTexture(QSGTexture* texture)
{
    // Deletes the texture held before, so pointers fetched earlier through texture() are dead
    // after this.
    mTexture.reset(texture);
    setFlag(Blending, texture && texture->hasAlphaChannel());
}

cQSGColorTextureMaterialShader::cQSGColorTextureMaterialShader()
{
    setShaderFileName(VertexStage, QStringLiteral(":/ColorTextureVert"));
    setShaderFileName(FragmentStage, QStringLiteral(":/ColorTextureFrag"));
}

cQSGColorTextureMaterialShader::~cQSGColorTextureMaterialShader() = default;

bool cQSGColorTextureMaterialShader::updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*)
{
    // Returning false tells the renderer that the buffer is unchanged.
    if (!state.isMatrixDirty())
        return false;
    const QMatrix4x4 matrix = state.combinedMatrix();
    QByteArray* buffer = state.uniformData();
    // 64 bytes are 16 floats of 4 bytes, column by column, as the shader's mat4 expects.
    std::memcpy(buffer->data(), matrix.constData(), 64);
    return true;
}

void cQSGColorTextureMaterialShader::updateSampledImage(RenderState& state, int, QSGTexture** texture,
                                                        QSGMaterial* newMaterial, QSGMaterial*)
{
    auto* material = static_cast<cQSGColorTextureMaterial*>(newMaterial);
    QSGTexture* t = material->texture();
    if (t) {
        t->setFiltering(material->mFiltering);
        t->setMipmapFiltering(material->mMipmapFiltering);
        t->setHorizontalWrapMode(material->mHorizontalWrap);
        t->setVerticalWrapMode(material->mVerticalWrap);
        t->setAnisotropyLevel(material->mAnisotropy);
        // Queues any pending upload of the image; without it the texture could be sampled before
        // its pixels reach the GPU.
        t->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    }
    *texture = t;
}
