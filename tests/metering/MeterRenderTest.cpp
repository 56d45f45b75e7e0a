// The meter items drawn by the real scene graph in shown windows, with OpenGL: the clip mask's
// pixels, a colour change in the next frame, the colour-texture shader over both textures, and the
// texture of each recreated node released with it.
#include "GlobalUpdate.h"
#include "MeterClipItem.h"
#include "QSGColorTextureMaterial.h"
#include "QSGRenderBaseItem.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Counts geometry rebuilds.
class CountingClip : public cMeterClipItem
{
public:
    int mRebuilds = 0;

protected:
    void UpdateGeometry(QSGGeometry* geometry) override
    {
        ++mRebuilds;
        cMeterClipItem::UpdateGeometry(geometry);
    }
};

// A colour-texture quad over the whole item: texture coordinates 0..uMax and 0..vMax, one colour.
// Keeps a guarded pointer to the texture of every node it creates.
class TextureQuad : public cQSGRenderBaseItem
{
public:
    TextureQuad(const QString& texture, std::uint32_t colour, float uMax, float vMax)
        : cQSGRenderBaseItem(texture, 4), mColour(colour), mUMax(uMax), mVMax(vMax)
    {
        mUseFlatColor = false;
        mAttributes = &ColorTextureAttributes();
    }
    std::vector<QPointer<QSGTexture>> mTextures;

protected:
    void BuildGeometry() override
    {
        const float w = float(width());
        const float h = float(height());
        const sColorTextureVertex corners[] = {
            {0, 0, 0, 0, 0, 0, 0, 0}, {w, 0, mUMax, 0, 0, 0, 0, 0}, {0, h, 0, mVMax, 0, 0, 0, 0}, {w, h, mUMax, mVMax, 0, 0, 0, 0}};
        for (mVertexCount = 0; mVertexCount < 4; ++mVertexCount) {
            mVertices[mVertexCount] = corners[mVertexCount];
            mVertices[mVertexCount].SetColor(mColour);
        }
    }
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
    {
        QSGNode* node = cQSGRenderBaseItem::updatePaintNode(oldNode, data);
        if (!oldNode) {
            auto* material = static_cast<cQSGColorTextureMaterial*>(static_cast<QSGGeometryNode*>(node)->material());
            mTextures.emplace_back(material->texture());
        }
        return node;
    }

private:
    std::uint32_t mColour;
    float mUMax;
    float mVMax;
};

void Tick()
{
    cGlobalUpdate::Instance()->UpdateTimer();
}

} // namespace

class MeterRenderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The test drives every tick itself.
        if (QTimer* timer = cGlobalUpdate::Instance()->findChild<QTimer*>())
            timer->stop();
    }
    void SetUp() override
    {
        // Offscreen and software rendering draw no custom geometry: without a display this fails.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run under an X server (xvfb-run) with QT_QPA_PLATFORM=xcb";
        mWindow = NewWindow();
    }

    static std::unique_ptr<QQuickWindow> NewWindow()
    {
        auto window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(120, 160);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Renders a frame now and checks that it went through OpenGL.
    QImage Grab(QQuickWindow* window = nullptr)
    {
        window = window ? window : mWindow.get();
        QImage image = window->grabWindow();
        EXPECT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<QQuickWindow> mWindow;
};

TEST_F(MeterRenderTest, HalfRangeMasksTheTopHalfAndAColourChangeShowsInTheNextFrame)
{
    auto* clip = new CountingClip();
    clip->setParentItem(mWindow->contentItem());
    clip->setPosition(QPointF(10, 10));
    clip->setSize(QSizeF(20, 100));
    clip->setColor(Qt::black);
    clip->setCurrentDb((clip->minDb() + clip->maxDb()) / 2);
    ASSERT_FLOAT_EQ(clip->clipHeight(), 50.0f);
    Tick();

    QImage image = Grab();
    for (int y : {12, 35, 58})
        EXPECT_EQ(image.pixel(20, y), qRgb(0, 0, 0)) << "masked at y " << y;
    for (int y : {62, 85, 108})
        EXPECT_EQ(image.pixel(20, y), qRgb(255, 255, 255)) << "lit at y " << y;
    EXPECT_EQ(image.pixel(50, 20), qRgb(255, 255, 255)) << "outside the item";
    const int rebuilds = clip->mRebuilds;

    // In the frame of the change, with whatever else it moved: not a tick later in a frame of its own.
    clip->setColor(Qt::red);
    image = Grab();
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 80), qRgb(255, 255, 255));
    EXPECT_EQ(clip->mRebuilds, rebuilds) << "a colour change keeps the geometry";

    // A new level rebuilds in the next frame.
    clip->setCurrentDb(clip->minDb());
    EXPECT_EQ(Grab().pixel(20, 100), qRgb(255, 0, 0));
    EXPECT_EQ(clip->mRebuilds, rebuilds + 1);
}

TEST_F(MeterRenderTest, ColourTextureShaderTintsTheSampleByTheVertexColour)
{
    struct sCase {
        const char* mName;
        const char* mTexture;
        std::uint32_t mColour; // lowest byte red
        float mUMax;
        float mVMax;
        int mX;
        QRgb mExpected;
    };
    // Solid texture: colour × min(1, alpha + 0.2); half alpha gives 0.7 of red (no blending: the
    // texture has no alpha). Gradient: a 32 × 32 item over the ramp quarter shows one texel a pixel.
    const sCase cases[] = {
        {"opaque red", ":/SolidColor", 0xFF0000FFu, 1, 1, 16, qRgb(255, 0, 0)},
        {"half-alpha red", ":/SolidColor", 0x800000FFu, 1, 1, 16, qRgb(179, 0, 0)},
        {"ramp column 0", ":/RTABarGradient", 0xFFFFFFFFu, 0.5f, 0.5f, 0, qRgb(168, 168, 168)},
        {"ramp column 15", ":/RTABarGradient", 0xFFFFFFFFu, 0.5f, 0.5f, 15, qRgb(242, 242, 242)},
        {"ramp column 31, green", ":/RTABarGradient", 0xFF00FF00u, 0.5f, 0.5f, 31, qRgb(0, 207, 0)},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        auto item = std::make_unique<TextureQuad>(QString::fromLatin1(c.mTexture), c.mColour, c.mUMax, c.mVMax);
        item->setParentItem(mWindow->contentItem());
        item->setPosition(QPointF(20, 20));
        item->setSize(QSizeF(32, 32));
        Tick();
        const QRgb pixel = Grab().pixel(20 + c.mX, 30);
        EXPECT_NEAR(qRed(pixel), qRed(c.mExpected), 2);
        EXPECT_NEAR(qGreen(pixel), qGreen(c.mExpected), 2);
        EXPECT_NEAR(qBlue(pixel), qBlue(c.mExpected), 2);
    }
}

TEST_F(MeterRenderTest, EveryRecreatedNodeReleasesItsTexture)
{
    auto* item = new TextureQuad(QStringLiteral(":/SolidColor"), 0xFF0000FFu, 1, 1);
    item->setParentItem(mWindow->contentItem());
    item->setSize(QSizeF(16, 16));
    Grab();
    ASSERT_EQ(item->mTextures.size(), 1u);
    ASSERT_FALSE(item->mTextures.back().isNull());

    // Each move to another window makes a new node, and with it a new texture.
    constexpr int kMoves = 12;
    for (int i = 0; i < kMoves; ++i) {
        std::unique_ptr<QQuickWindow> next = NewWindow();
        item->setParentItem(next->contentItem());
        Grab(next.get());
        mWindow = std::move(next);
    }
    ASSERT_EQ(item->mTextures.size(), std::size_t(kMoves + 1));
    int alive = 0;
    for (const QPointer<QSGTexture>& texture : item->mTextures)
        alive += texture.isNull() ? 0 : 1;
    EXPECT_EQ(alive, 1) << "only the shown node's texture is left";
    EXPECT_FALSE(item->mTextures.back().isNull());
}
