// The base theme's typeface: the family its loader finds in the resources, and what a titled panel's
// caption falls back to when that font cannot be loaded.
#include "QmlTypes.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Sends the theme's font resource to a name nothing is stored under, as a damaged bundle would.
class MissingFontInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl& url, DataType) override
    {
        return url == QUrl(QStringLiteral("qrc:/opensans")) ? QUrl(QStringLiteral("qrc:/no-such-font")) : url;
    }
};

const QByteArray kThemeWithText = "import QtQuick\n"
                                  "import VODaz\n"
                                  "Item {\n"
                                  "  property real widthScalingFactor: 1.0\n"
                                  "  property real heightScalingFactor: 1.0\n"
                                  "  property Theme theme: Theme {}\n"
                                  "  property string family: theme.font.normalFamily\n"
                                  "  property Item panel: TitledPanel { title: \"Gain\"; width: 200; height: 100 }\n"
                                  "  property Text plain: Text { text: \"Plain\" }\n"
                                  "}\n";

struct sLoaded {
    std::unique_ptr<QQmlEngine> mEngine;
    std::unique_ptr<QObject> mRoot;
};

sLoaded LoadTheme(QQmlAbstractUrlInterceptor* interceptor)
{
    static const bool registered = (RegisterQmlTypes(), true);
    (void)registered;
    sLoaded loaded;
    loaded.mEngine = std::make_unique<QQmlEngine>();
    loaded.mEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (interceptor)
        loaded.mEngine->addUrlInterceptor(interceptor);
    QQmlComponent component(loaded.mEngine.get());
    component.setData(kThemeWithText, QUrl(QStringLiteral("qrc:/ThemeFontTest.qml")));
    loaded.mRoot.reset(component.create());
    EXPECT_NE(loaded.mRoot, nullptr) << qPrintable(component.errorString());
    return loaded;
}

// The family a text item of the document draws with, found by its text.
QString RenderedFamily(QObject* root, const QString& text)
{
    const QList<QQuickItem*> items = root->findChildren<QQuickItem*>();
    for (QQuickItem* item : items) {
        if (item->property("text").toString() == text)
            return QFontInfo(item->property("font").value<QFont>()).family();
    }
    ADD_FAILURE() << "no text " << qPrintable(text);
    return {};
}

TEST(ThemeFont, TheBundledFontGivesTheFamilyAndTheTextUsesIt)
{
    const sLoaded loaded = LoadTheme(nullptr);
    ASSERT_NE(loaded.mRoot, nullptr);
    EXPECT_EQ(loaded.mRoot->property("family").toString(), QStringLiteral("Open Sans"));
    EXPECT_EQ(RenderedFamily(loaded.mRoot.get(), "Gain"), QStringLiteral("Open Sans"));
}

TEST(ThemeFont, AMissingFontLeavesTheFamilyEmptyAndTextOnThePlatformDefault)
{
    MissingFontInterceptor interceptor;
    const sLoaded loaded = LoadTheme(&interceptor);
    ASSERT_NE(loaded.mRoot, nullptr);
    EXPECT_EQ(loaded.mRoot->property("family").toString(), QString());
    // An empty family would match whichever installed face comes first, not the default.
    EXPECT_EQ(RenderedFamily(loaded.mRoot.get(), "Gain"), QFontInfo(QGuiApplication::font()).family());
    EXPECT_EQ(RenderedFamily(loaded.mRoot.get(), "Plain"), QFontInfo(QGuiApplication::font()).family());
}

} // namespace
