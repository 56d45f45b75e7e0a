// The FX rack page in the real window of an offline session: reached through the processing page's FX
// bank, it shows the empty rack for a unit in its factory state, making its panel once, survives a visit to
// another tab, and goes when a non-FX strip is selected; no QML warning on the way.
#include "RunningApplication.h"

#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "MenuManager.h"
#include "QQmlObjectListModel.h"
#include "SelectionManager.h"

#include <QMutex>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;
using RunningApplication::WaitForShown;

constexpr int kWaitMs = 10000;
// The standard bank of the FX and DUV returns.
constexpr int kFxBank = 2;

// Warnings that name a QML document, collected while it lives.
class QmlWarnings
{
public:
    QmlWarnings() : mPrevious(qInstallMessageHandler(&QmlWarnings::Handle)) { sActive = this; }
    ~QmlWarnings()
    {
        qInstallMessageHandler(mPrevious);
        sActive = nullptr;
    }
    QStringList Lines() const
    {
        QMutexLocker lock(&mMutex);
        return mLines;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (QmlWarnings* self = sActive) {
            const bool qml = message.contains(QLatin1String(".qml")) ||
                             QString::fromUtf8(context.file ? context.file : "").endsWith(QLatin1String(".qml"));
            if (type == QtWarningMsg && qml) {
                QMutexLocker lock(&self->mMutex);
                self->mLines << message;
            }
            if (self->mPrevious)
                self->mPrevious(type, context, message);
        }
    }

    static inline QmlWarnings* sActive = nullptr;
    mutable QMutex mMutex;
    QStringList mLines;
    QtMessageHandler mPrevious;
};

cSelectionManager* Selection()
{
    return cConnectionInterface::ExistingInterface()->channelManager()->selected();
}

QQuickItem* RackPanel(QQuickItem* page)
{
    QQuickItem* loader = FindItem(page, QStringLiteral("fxPanelLoader"));
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

} // namespace

TEST(FxRackWindow, EmptyRackOnAFactoryUnitKeptAcrossTabsAndGoneWithAnInput)
{
    QmlWarnings warnings;
    const int code = RunAndAct([](QQuickWindow* window) {
        if (!OpenOfflineSession(window))
            return false;
        QQuickItem* processing = WaitForShown(window, "processingPage");
        if (!processing)
            return false;
        processing->setProperty("channelBankSelectionIndex", kFxBank);
        cChannelManager* channels = cConnectionInterface::ExistingInterface()->channelManager();
        Selection()->setChannel(channels->fxReturns()->at(4));
        // The page is made at once; a panel it made and replaced on the way would still wait for its
        // deferred deletion under the panel loader.
        QQuickItem* panelLoader = FindItem(window->contentItem(), QStringLiteral("fxPanelLoader"));
        EXPECT_NE(panelLoader, nullptr);
        if (panelLoader)
            EXPECT_EQ(panelLoader->findChildren<QQuickItem*>(Qt::FindDirectChildrenOnly).size(), 1)
                << "the page made its panel more than once";

        QPointer<QQuickItem> page = WaitForShown(window, "fxContainer");
        if (!page)
            return false;
        EXPECT_TRUE(QTest::qWaitFor([&] { return RackPanel(page) != nullptr; }, kWaitMs));
        QPointer<QQuickItem> panel = RackPanel(page);
        EXPECT_NE(FindItem(panel, QStringLiteral("emptyRackImage")), nullptr) << "FX return 5 runs Empty Rack";

        cMenuManager* menu = cConnectionInterface::ExistingInterface()->menu();
        menu->setSelectedProcessingIndex(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isVisible(); }, kWaitMs)) << "another tab hides the rack";
        menu->setSelectedProcessingIndex(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page && page->isVisible(); }, kWaitMs));
        EXPECT_EQ(RackPanel(page), panel.data()) << "page and panel are kept";

        Selection()->setChannel(channels->inputChannels()->at(0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, kWaitMs)) << "an input destroys the page";
        QCoreApplication::exit(0);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join(QLatin1Char('\n')).toStdString();
}
