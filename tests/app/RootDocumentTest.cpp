// The root document as the application loads it: no log line, the main window's scaling factors and
// minimum width, the factors arriving in the GUI settings, and the names every control finds unqualified.
#include "ConnectionInterface.h"
#include "GuiSettings.h"
#include "InProcessConsoleSystem.h"
#include "LogCapture.h"
#include "QmlTypes.h"
#include "SanitizerSupport.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

void RegisterOnce()
{
    // The main window reaches the connection interface, which lives on a console system; it stays for
    // the rest of the process, as the application's does.
    static const InProcessConsoleSystem* console = kxtest::KeepForProcess(new InProcessConsoleSystem);
    static const bool registered = (RegisterQmlTypes(), true);
    // Made before any document loads, as the start-up makes them, so that their own start-up lines are
    // not taken for the document's.
    static const QObject* connection = cConnectionInterface::QmlInstance(nullptr, nullptr);
    (void)connection;
    (void)console;
    (void)registered;
}

class RootDocument : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterOnce(); }

    void SetUp() override
    {
        mEngine = std::make_unique<QQmlApplicationEngine>();
        mEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        mEngine->load(QUrl(QStringLiteral("qrc:/main.qml")));
        ASSERT_EQ(mEngine->rootObjects().size(), 1);
        mWindow = qobject_cast<QQuickWindow*>(mEngine->rootObjects().constFirst());
        ASSERT_NE(mWindow, nullptr);
    }

    double Real(const char* name) const { return mWindow->property(name).toDouble(); }

    // The platform reports a new size through the event loop; the bindings follow when it arrives.
    void Resize(int width, int height)
    {
        mWindow->resize(width, height);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return Real("widthScalingFactor") == width / 2048.0 && Real("heightScalingFactor") == height / 1426.0;
        })) << "still " << Real("widthScalingFactor") << " x " << Real("heightScalingFactor");
    }

    // Made in the root document's context, so it resolves names exactly as the document's own children.
    std::unique_ptr<QObject> CreateInRootContext(const QByteArray& qml)
    {
        QQmlComponent component(mEngine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/Probe.qml")));
        std::unique_ptr<QObject> object(component.create(qmlContext(mWindow)));
        EXPECT_NE(object, nullptr) << component.errorString().toStdString();
        return object;
    }

    std::unique_ptr<QQmlApplicationEngine> mEngine;
    QQuickWindow* mWindow = nullptr;
};

TEST(RootDocumentLoad, LoadsTheMainWindowWithoutALogLine)
{
    RegisterOnce();
    LogCapture log;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        ASSERT_EQ(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->title(), "KX+ Velloq");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->color(), QColor("#0c0e10"));
        EXPECT_EQ(window->minimumHeight(), 600);
        EXPECT_EQ(window->property("implicitWidth").toInt(), 2048);
        EXPECT_EQ(window->property("implicitHeight").toInt(), 1426);
        EXPECT_FALSE(window->property("isDesktopPlatform").toBool());
        // The application theme's font is loaded by the time the window shows.
        auto* theme = window->property("theme").value<QObject*>();
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->property("themeName").toString(), "RA Vize");
        auto* font = theme->property("font").value<QObject*>();
        ASSERT_NE(font, nullptr);
        const QString family =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(QStringLiteral(":/daVezav"))).value(0);
        ASSERT_FALSE(family.isEmpty());
        EXPECT_EQ(font->property("normalFamily").toString(), family);
    }
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
}

TEST_F(RootDocument, ScalingFactorsAndMinimumWidthFollowTheSizeAndReachTheGuiSettings)
{
    struct sCase {
        int width;
        int height;
        bool desktop;
        double widthFactor;
        double heightFactor;
        int minimumWidth;
    };
    // Each row starts from the previous one's size: the third changes only the width.
    const sCase cases[] = {
        {2048, 1426, false, 1.0, 1.0, 800},
        {960, 540, false, 0.46875, 540.0 / 1426, 800},
        {1024, 540, false, 0.5, 540.0 / 1426, 800},
        {1024, 1426, false, 0.5, 1.0, 800},
        {2048, 1426, true, 1.0, 1.0, 1900},
        {2048, 700, true, 1.0, 700.0 / 1426, 933},
        {2048, 601, true, 1.0, 601.0 / 1426, 801},
        {2048, 600, true, 1.0, 600.0 / 1426, 800},
        {2048, 600, false, 1.0, 600.0 / 1426, 800},
    };
    cGuiSettings* settings = cGuiSettings::Instance();
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.desktop ? " desktop" : ""));
        mWindow->setProperty("isDesktopPlatform", c.desktop);
        Resize(c.width, c.height);
        EXPECT_DOUBLE_EQ(Real("widthScalingFactor"), c.widthFactor);
        EXPECT_DOUBLE_EQ(Real("heightScalingFactor"), c.heightFactor);
        EXPECT_EQ(mWindow->minimumWidth(), c.minimumWidth);
        EXPECT_DOUBLE_EQ(settings->widthScalingFactor(), c.widthFactor);
        EXPECT_DOUBLE_EQ(settings->heightScalingFactor(), c.heightFactor);
        EXPECT_EQ(settings->buttonWidth(), int(std::lround(200 * c.widthFactor)));
        EXPECT_EQ(settings->buttonHeight(), int(std::lround(70 * c.heightFactor)));
    }

    mWindow->setProperty("isDesktopPlatform", false);
    Resize(1024, 1426);
    EXPECT_EQ(settings->buttonWidth(), 100);
    EXPECT_EQ(settings->horizontalGap(), 5);
    EXPECT_EQ(settings->fixedGap(), 5);
}

TEST_F(RootDocument, ControlsFindTheWindowsNamesUnqualifiedUnlessTheyDeclareTheirOwn)
{
    Resize(1024, 713);
    std::unique_ptr<QObject> probe = CreateInRootContext(R"(
        import QtQuick
        import VODaz
        Item {
            property var foundTheme: theme
            property real foundWidthFactor: widthScalingFactor
            property real foundHeightFactor: heightScalingFactor
            property bool foundDesktop: isDesktopPlatform
            property var foundWindow: mainWindow
            property real foundCornerRadius: cornerRadius
            property int foundHorizontalGap: horizontalGap
            property int foundVerticalGap: verticalGap
            property int foundButtonHeight: buttonHeight
            property int foundButtonWidth: buttonWidth
            property real rangeFactor: range.heightScalingFactor
            property real rangeRadius: range.radius
            RangeControl { id: range }
        })");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->property("foundTheme").value<QObject*>(), mWindow->property("theme").value<QObject*>());
    EXPECT_DOUBLE_EQ(probe->property("foundWidthFactor").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(probe->property("foundHeightFactor").toDouble(), 0.5);
    EXPECT_FALSE(probe->property("foundDesktop").toBool());
    EXPECT_EQ(probe->property("foundWindow").value<QObject*>(), mWindow);
    EXPECT_DOUBLE_EQ(probe->property("foundCornerRadius").toDouble(), 3.0);
    EXPECT_EQ(probe->property("foundHorizontalGap").toInt(), 5);
    EXPECT_EQ(probe->property("foundVerticalGap").toInt(), 5);
    EXPECT_EQ(probe->property("foundButtonHeight").toInt(), 35);
    EXPECT_EQ(probe->property("foundButtonWidth").toInt(), 100);
    // The value box declares its own factor, which its user did not set.
    EXPECT_DOUBLE_EQ(probe->property("rangeFactor").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(probe->property("rangeRadius").toDouble(), 4.0);
}

} // namespace
