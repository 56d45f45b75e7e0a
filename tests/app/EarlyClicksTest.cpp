// A person who clicks while the window is still making its content ahead of need, in the real application's
// offline session drawn with OpenGL: 1, 2, 3 and 5 s after the session's page appears, every title-bar page,
// every processing tab of the main mix and of an input, and the LIBRARY popup are clicked one after the
// other, each as soon as the frame after the one before is drawn. Each click takes effect in the click
// itself (the page, screen or popup it asks for is there, made and shown, when the click returns; an Escape
// right after LIBRARY closes the popup), and no frame drawn meanwhile mixes two pages, shows a page or
// screen without its content (the routing panel without its page among them), or a title-bar highlight or
// a tab highlight that is not the page or screen shown.
#include "ConnectionInterface.h"
#include "ChannelManager.h"
#include "MenuManager.h"
#include "PrivateNetwork.h"
#include "ProcessingType.h"
#include "QQmlObjectListModel.h"
#include "RunApplication.h"
#include "RunningApplication.h"
#include "SelectionManager.h"

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::FindItem;
using RunningApplication::OpenOfflineSession;
using RunningApplication::RunAndAct;

constexpr int kWaitMs = 20000;

// The title-bar pages: their button, the place they show in and the item their place shows.
struct sPage {
    const char* mButton;
    cMenuManager::ePageType mType;
    const char* mPlace;
    const char* mContent;
};

const sPage kPages[] = {
    {"Processing", cMenuManager::Processing, "processingPagePlace", "processingPage"},
    {"Routing", cMenuManager::Routing, "processingPagePlace", "routingTopPanel"},
    {"Meters", cMenuManager::Meters, "meterPagePlace", "meterPage"},
    {"Scenes", cMenuManager::Scenes, "scenesPagePlace", "scenesPage"},
    {"Setup", cMenuManager::Setup, "setupPagePlace", "setupPage"},
    {"Utility", cMenuManager::Utility, "utilityPagePlace", "utilityPage"},
    {"IO Patch", cMenuManager::IOPatch, "ioPatchPagePlace", "ioPatchPage"},
};

// The processing screens by the type of their tab: the item that shows the screen.
struct sScreen {
    cProcessingType::eProcessingTypeId mType;
    const char* mName;
};

const sScreen kScreens[] = {
    {cProcessingType::PEQ, "processingPEQContent"},       {cProcessingType::HPF, "processingHPFContent"},
    {cProcessingType::INSERT, "processingInsertContent"}, {cProcessingType::CHANNEL, "processingChannelContent"},
    {cProcessingType::GATE, "processingGateContent"},     {cProcessingType::COMPRESSOR, "processingCompressorContent"},
    {cProcessingType::GEQ, "processingGEQContent"},
};

bool Shown(const QQuickItem* item)
{
    return item && item->window() && item->isVisible();
}

cMenuManager* Menu()
{
    return cConnectionInterface::ExistingInterface()->menu();
}

int SelectedTabType()
{
    cMenuManager* menu = Menu();
    const int index = menu->selectedProcessingIndex();
    auto* list = menu->processingTypeList();
    return index >= 0 && index < list->count() ? int(list->at(index)->typeId()) : -1;
}

const sScreen* ScreenOf(int type)
{
    for (const sScreen& screen : kScreens) {
        if (int(screen.mType) == type)
            return &screen;
    }
    return nullptr;
}

// What the processing screen of `type` shows is there: a place's screen made and shown, or the gate's and
// compressor's own parts made.
QString ScreenMissing(QQuickWindow* window, int type)
{
    const sScreen* screen = ScreenOf(type);
    if (!screen)
        return QStringLiteral("no screen for tab type %1").arg(type);
    QQuickItem* item = Find(window, screen->mName);
    if (!Shown(item))
        return QStringLiteral("%1 does not show").arg(QLatin1String(screen->mName));
    // The channel tab's place shows the preamp screen's place (for an audio channel).
    if (auto* preamp = item->property("preampPlace").value<QQuickItem*>(); preamp && preamp->isVisible())
        item = preamp;
    if (!item->property("screenSource").toString().isEmpty()) {
        auto* made = item->property("screen").value<QQuickItem*>();
        if (!Shown(made))
            return QStringLiteral("%1 shows without its screen").arg(QLatin1String(screen->mName));
    } else if (item->metaObject()->indexOfProperty("shown") >= 0 && !item->property("shown").toBool()) {
        return QStringLiteral("%1 shows without its parts").arg(QLatin1String(screen->mName));
    }
    return {};
}

// What a frame about to be drawn shows that is not one page, fully there, under its own highlight; empty
// when it shows one page as it should.
QString FrameFault(QQuickWindow* window)
{
    const cMenuManager::ePageType selected = Menu()->selectedPage();
    QStringList places;
    for (const sPage& page : kPages) {
        QQuickItem* place = Find(window, page.mPlace);
        if (Shown(place) && !places.contains(QLatin1String(page.mPlace)))
            places << QLatin1String(page.mPlace);
        QQuickItem* button = Find(window, (std::string("pageButton_") + page.mButton).c_str());
        const bool lit = button && button->property("selected").toBool();
        if (lit != (page.mType == selected))
            return QStringLiteral("the title bar's %1 is %2 with page %3 chosen")
                .arg(QLatin1String(page.mButton), lit ? QStringLiteral("lit") : QStringLiteral("dark"))
                .arg(int(selected));
    }
    if (places.size() != 1)
        return QStringLiteral("%1 pages show: %2").arg(places.size()).arg(places.join(QLatin1Char(' ')));
    for (const sPage& page : kPages) {
        if (page.mType != selected)
            continue;
        if (places.first() != QLatin1String(page.mPlace))
            return QStringLiteral("%1 shows with %2 chosen").arg(places.first(), QLatin1String(page.mButton));
        if (!Shown(Find(window, page.mContent)))
            return QStringLiteral("%1 shows without %2").arg(places.first(), QLatin1String(page.mContent));
    }
    // The routing panel shows the page its channel type has open (the overview, at first).
    if (selected == cMenuManager::Routing) {
        QQuickItem* panel = Find(window, "routingTopPanel");
        QObject* loader = panel ? panel->property("shownLoader").value<QObject*>() : nullptr;
        if (!Shown(loader ? loader->property("item").value<QQuickItem*>() : nullptr))
            return QStringLiteral("the routing panel shows without its page");
    }
    if (selected == cMenuManager::Processing) {
        QQuickItem* top = Find(window, "processingTopPanel");
        if (Shown(Find(window, "routingTopPanel")))
            return QStringLiteral("the routing panel shows on the processing page");
        if (Shown(top) && top->property("shownType").toInt() != SelectedTabType())
            return QStringLiteral("screen %1 shows under tab %2").arg(top->property("shownType").toInt()).arg(SelectedTabType());
        if (Shown(top)) {
            if (const QString missing = ScreenMissing(window, SelectedTabType()); !missing.isEmpty())
                return missing;
        }
    }
    return {};
}

// Every frame's check, taken as the window has polished its items and before it synchronises them: what the
// frame will show.
class cFrameWatch
{
public:
    explicit cFrameWatch(QQuickWindow* window) : mWindow(window)
    {
        mChecked = QObject::connect(window, &QQuickWindow::afterAnimating, window, [this] {
            if (const QString fault = FrameFault(mWindow); !fault.isEmpty() && mFaults.size() < 20)
                mFaults << mAct + QStringLiteral(": ") + fault;
        });
        mSwapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++mFrames; },
                                    Qt::DirectConnection);
    }
    ~cFrameWatch()
    {
        QObject::disconnect(mChecked);
        QObject::disconnect(mSwapped);
    }
    void Act(const QString& act) { mAct = act; }
    // Until a frame drawn after now is on screen (at most a while: an act that changes nothing draws none).
    void UntilDrawn()
    {
        const int frames = mFrames;
        (void)QTest::qWaitFor([&] { return mFrames > frames + 1; }, 2000);
    }
    QStringList Faults() const { return mFaults; }

private:
    QQuickWindow* mWindow;
    QMetaObject::Connection mChecked;
    QMetaObject::Connection mSwapped;
    std::atomic<int> mFrames{0};
    QString mAct;
    QStringList mFaults;
};

class cEarlyClicks
{
public:
    cEarlyClicks(QQuickWindow* window, int startMs, int rotation)
        : mWindow(window), mStartMs(startMs), mRotation(rotation), mFrames(window)
    {
    }

    void Run()
    {
        QElapsedTimer sincePage;
        sincePage.start();
        (void)QTest::qWaitFor([&] { return sincePage.elapsed() >= mStartMs; }, kWaitMs);
        // The pages not shown yet, each session starting at another, then back to processing.
        constexpr int kOthers = int(std::size(kPages)) - 1;
        for (int i = 0; i < kOthers; ++i)
            ClickPage(kPages[1 + (i + mRotation) % kOthers]);
        ClickPage(kPages[0]);
        ClickTabs();
        ClickLibrary();
        // An input's tabs: its gate, high-pass and compressor are none of the main mix's.
        ClickInput(0);
        ClickTabs();
        ClickLibrary();
        for (const QString& fault : mFrames.Faults())
            ADD_FAILURE() << "at " << mStartMs << " ms: " << qPrintable(fault);
    }

private:
    void Acting(const QString& what)
    {
        mAct = QStringLiteral("%1 ms, %2").arg(mStartMs).arg(what);
        mFrames.Act(mAct);
    }
    void ClickPage(const sPage& page)
    {
        Acting(QStringLiteral("page %1").arg(QLatin1String(page.mButton)));
        Click(mWindow, FindItem(mWindow->contentItem(), QStringLiteral("pageButton_") + QLatin1String(page.mButton)));
        EXPECT_EQ(Menu()->selectedPage(), page.mType) << qPrintable(mAct);
        EXPECT_EQ(FrameFault(mWindow), QString()) << qPrintable(mAct) << ": as the click returns";
        mFrames.UntilDrawn();
    }
    void ClickTabs()
    {
        QQuickItem* tabs = Find(mWindow, "processingTabList");
        QQuickItem* view = tabs ? FindItem(tabs, QStringLiteral("listView")) : nullptr;
        ASSERT_TRUE(view);
        const int count = view->property("count").toInt();
        EXPECT_GE(count, 3) << "too few tabs";
        // Each from the last to the first, so that every one is a change.
        for (int index = count - 1; index >= 0; --index) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
            Acting(QStringLiteral("tab %1").arg(index));
            Click(mWindow, row);
            EXPECT_EQ(Menu()->selectedProcessingIndex(), index) << qPrintable(mAct);
            EXPECT_EQ(ScreenMissing(mWindow, SelectedTabType()), QString()) << qPrintable(mAct) << ": as the click returns";
            EXPECT_EQ(FrameFault(mWindow), QString()) << qPrintable(mAct) << ": as the click returns";
            mFrames.UntilDrawn();
        }
    }
    void ClickLibrary()
    {
        Acting(QStringLiteral("LIBRARY"));
        QQuickItem* popups = Find(mWindow, "popupManager");
        ASSERT_TRUE(popups);
        Click(mWindow, Find(mWindow, "libraryButton"));
        EXPECT_EQ(OpenPopups(popups), 1) << qPrintable(mAct) << ": the popup is not open as the click returns";
        // Escape at once, before any frame has shown the popup.
        QTest::keyClick(mWindow, Qt::Key_Escape);
        EXPECT_EQ(OpenPopups(popups), 0) << qPrintable(mAct) << ": Escape left the popup open";
        mFrames.UntilDrawn();
        EXPECT_EQ(OpenPopups(popups), 0) << qPrintable(mAct) << ": the popup came back";
    }
    void ClickInput(int index)
    {
        Acting(QStringLiteral("input %1").arg(index + 1));
        cChannelManager* channels = cConnectionInterface::ExistingInterface()->channelManager();
        const QObject* channel = channels->inputChannels()->at(index);
        QQuickItem* bank = Find(mWindow, "processingChannelBank");
        QQuickItem* tray = bank ? bank->property("tray").value<QQuickItem*>() : nullptr;
        QQuickItem* view = tray ? tray->property("list").value<QQuickItem*>() : nullptr;
        ASSERT_TRUE(view);
        QQuickItem* strip = nullptr;
        for (int i = 0; i < view->property("count").toInt() && !strip; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            if (item && item->property("channel").value<QObject*>() == channel)
                strip = item->property("nameRectangle").value<QQuickItem*>();
        }
        Click(mWindow, strip);
        // A tap on the name box selects at the release.
        EXPECT_TRUE(QTest::qWaitFor([&] { return channels->selected()->channel() == channel; }, kWaitMs)) << qPrintable(mAct);
        mFrames.UntilDrawn();
    }
    static int OpenPopups(QQuickItem* manager)
    {
        QVariant open;
        QMetaObject::invokeMethod(manager, "popups", Q_RETURN_ARG(QVariant, open));
        return int(open.toList().size());
    }

    QQuickWindow* mWindow;
    int mStartMs;
    int mRotation;
    cFrameWatch mFrames;
    QString mAct;
};

} // namespace

TEST(EarlyClicks, EveryPageTabAndTheLibraryAnswerTheirClickWhileContentIsMadeAhead)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    const int starts[] = {1000, 2000, 3000, 5000};
    for (int session = 0; session < int(std::size(starts)); ++session) {
        SCOPED_TRACE(starts[session]);
        EXPECT_EQ(RunAndAct([&](QQuickWindow* window) {
                      if (!OpenOfflineSession(window))
                          return false;
                      cEarlyClicks(window, starts[session], session).Run();
                      return false;
                  }),
                  7);
    }
}
