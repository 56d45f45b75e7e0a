// The waits a person meets in the application as they start it: a fresh process of the built program with
// its own start-up, session and rests, clicked and typed at by window-system events on a virtual display
// (the X test extension, as a person's mouse reaches the program), each action timed from the press to the
// frame after which the screen no longer changes, with the CPU each of the program's threads spent on it
// and the resident memory it added. Beside it, in the same run and the same way, a trivial Qt Quick window
// whose button switches a Loader: the reference.
//
// The screen is read where the virtual display keeps it (its frame buffer mapped from a file), only where
// the display reports drawing (the damage extension): a frame counts as a change where some colour channel
// moved by more than a few levels, as in the in-process page bench. The picture has settled when nothing
// changed for half a second, the program's GUI thread has since answered a window-manager ping (so a
// thread still busy with the click cannot pass for a rested one), and nothing changed for half a second
// after that answer either.
//
// Where to click comes from a rehearsal: the same program's start-up and session run in-process, in the
// same window size, walk the same steps and print where each step's item lies; the fresh processes are
// then clicked there.
//
// Run as root (it makes a private network namespace of its own, so discovery broadcasts stay inside it),
// from the project's root after a build:
//
//   build/bench/bench_started_app [--rounds 5] [--console build/tests/tools/kx_console_sim] [--cores A,B]
//       [--only offline|connected] [--scenario rest,atonce,after3,...] [--app PATH] [--inprocess N]
//
// Every round starts, one after the other, the reference window and, offline and connected to the console
// simulator (in the same namespace, reached by its address as a person types it), a process that rests as a
// person does ("rest": the first visit of every page after 4 s at rest, processing tabs after 2 s, later
// visits, channel and bank switches), one that acts at once after the session opens ("atonce") and three
// that start 3, 10 and 30 s after the session's page appeared and then act without long rests ("after3",
// "after10", "after30", each a column of its own; --scenario takes a comma-separated list). Asked for by
// name only: "early", six processes that each click three pages not seen before 1, 2 and 3.5 s after the
// session's page appeared, in turn so that every page comes at every time ("earlyN" one of them alone), and
// "library", the session's first LIBRARY click a second after its page appeared with an Escape at once after
// it. Every act counts the frames it drew, and the start-up is timed to the first frame that covers the
// screen. The program and the display are pinned to two cores (the two least busy, unless --cores names
// them), the simulator and the bench itself to the others. "--inprocess N" adds N rounds of the in-process
// page bench (bench_processing_page), whose rows are printed in a column of their own. The table gives the
// median of every row over its processes, the load average before and after the run, and the reference;
// then, per act, the ms to its picture, the frames drawn after the picture and the GUI thread's CPU to it,
// with the longest the GUI thread took to answer a ping while content was made ahead (pinged all along the
// rests). A ping's answer also waits for the display server, which shares the program's cores; so beside it
// a probe preloaded into the program (GuiHoldProbe.cpp) times, from inside, the longest an event posted to
// the GUI thread waited over the same rest, with the GUI thread's CPU in that wait and the time it spent
// blocked while the render thread took a frame's synchronisation.
//
// "--rehearse offline|connected SCENARIO" and "--reference-window" are the children's modes; a rehearsal
// with KX_BENCH_FRAMES set prints every click's frames, and those of a rest of its own ("ahead_rest"), and what
// each changed (for finding a frame too many).
#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "FrameTrace.h"
#include "MenuManager.h"
#include "ProcFile.h"
#include "ProcessingType.h"
#include "QQmlObjectListModel.h"
#include "QtLayerManager.h"
#include "RunApplication.h"
#include "RunningApplication.h"
#include "SelectionManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <net/if.h>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1114;
// A change a person sees: some colour channel of some pixel moved by more than this many levels (as the
// in-process bench counts it: less is text drawn again from a grown glyph cache).
constexpr int kSeenLevels = 8;
// The quiet before and after the GUI thread's answer that makes a picture settled.
constexpr int kQuietMs = 250;
constexpr int kActionTimeoutMs = 30000;
constexpr int kUntimedLimitMs = 3000;
constexpr int kStartTimeoutMs = 60000;
// The pointer rests on an item this long before it is pressed, so its hover look is not the click's.
constexpr int kHoverMs = 150;
// How long a tapped strip shows its fader's value, and a little more.
constexpr int kStripValueMs = 2500;
// The reference window's button (window pixels), and the rest between its switches.
constexpr int kReferenceButton[4] = {20, 20, 200, 80};
constexpr int kReferenceSwitches = 12;

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// ---- the scenario: what a person does, shared by the rehearsal and the fresh processes ----

enum class eDo {
    Click, // mWhat names the item (see cRehearsal::Target)
    Key,   // mWhat is an X key name
    Type,  // mWhat is typed key by key
    Rest,  // mRestMs at rest, the screen watched
    MemoryFrom,
    MemoryTo, // the resident memory added since MemoryFrom, as row mRow
    RestSincePage, // at rest until mRestMs after the session's page appeared
};

struct sStep {
    eDo mDo;
    std::string mWhat;
    std::string mRow; // timed (or, for MemoryTo, the row) when not empty
    int mRestMs = 0;  // the rest before the step (eDo::Rest: its length)
};

sStep Click(const std::string& what, const std::string& row = {}, int restMs = 0)
{
    return {eDo::Click, what, row, restMs};
}

sStep Rest(int ms, const std::string& row = {})
{
    return {eDo::Rest, {}, row, ms};
}

// The title-bar pages in the order of the menu, with their row names.
const std::pair<const char*, const char*> kPages[] = {
    {"Processing", "processing"}, {"Routing", "routing"}, {"Meters", "meters"},   {"Scenes", "scenes"},
    {"Setup", "setup"},           {"Utility", "utility"}, {"IO Patch", "iopatch"},
};
// The standard banks of the channel tray (Inputs, Mix, FX, ...).
constexpr int kBankInputs = 0;
constexpr int kBankMix = 1;
constexpr int kBankFx = 2;

std::vector<sStep> SessionSteps(const std::string& session)
{
    std::vector<sStep> steps{Click("acceptButton")};
    if (session == "connected") {
        // The chooser starts on "Offline"; the row below it is "Other...", where the address is typed.
        steps.push_back({eDo::Key, "Down", {}, 0});
        steps.push_back(Click("connectButton"));
        steps.push_back({eDo::Type, "127.0.0.1", {}, 0});
        steps.push_back({eDo::Key, "Return", "session_open"});
    } else {
        steps.push_back(Click("connectButton", "session_open"));
    }
    return steps;
}

// The pages a person clicks early, each first of its kind, in turn: the early scenarios rotate through them.
const char* const kEarlyPages[] = {"Routing", "Meters", "Scenes", "Setup", "Utility", "IO Patch"};
constexpr int kEarlyRotations = 6;
// When the early clicks come, in ms after the session's page appeared, and their rows' names.
const std::pair<int, const char*> kEarlyTimes[] = {{1000, "1s"}, {2000, "2s"}, {3500, "3.5s"}};
// The row of a page's key.
std::string PageKey(const std::string& button)
{
    for (const auto& [name, key] : kPages) {
        if (button == name)
            return key;
    }
    return button;
}

std::vector<sStep> Scenario(const std::string& session, const std::string& kind)
{
    std::vector<sStep> steps = SessionSteps(session);
    if (kind.rfind("early", 0) == 0) {
        // "earlyN": three pages not seen before, at 1, 2 and 3.5 s after the session's page appeared,
        // while content is still being made ahead of need; rotation N starts at the Nth page, so that
        // over the rotations every page comes at every time.
        const int rotation = std::atoi(kind.c_str() + 5);
        for (int i = 0; i < 3; ++i) {
            const auto& [at, name] = kEarlyTimes[i];
            const std::string page = kEarlyPages[(rotation + i) % kEarlyRotations];
            steps.push_back({eDo::RestSincePage, {}, {}, at});
            steps.push_back(Click("page:" + page, std::string("early_") + name + "_" + PageKey(page)));
        }
        return steps;
    }
    if (kind == "library") {
        // The session's first LIBRARY click, a second after its page appeared, and an Escape right after
        // it: the popup opens on the click and the Escape closes it.
        steps.push_back({eDo::RestSincePage, {}, {}, 1000});
        steps.push_back(Click("libraryButton", "library_first"));
        steps.push_back({eDo::Key, "Escape", "library_escape", 0});
        return steps;
    }
    if (kind == "steps") {
        // KX_BENCH_STEPS="WHAT@REST,...": clicks of one's own after the session opens, each after REST ms,
        // as rows step_1, step_2, ... (for looking into one case).
        std::istringstream list(std::getenv("KX_BENCH_STEPS") ? std::getenv("KX_BENCH_STEPS") : "");
        std::string item;
        for (int number = 1; std::getline(list, item, ','); ++number) {
            const auto at = item.find('@');
            steps.push_back(Click(item.substr(0, at), "step_" + std::to_string(number),
                                  at == std::string::npos ? 0 : std::atoi(item.c_str() + at + 1)));
        }
        return steps;
    }
    if (kind.rfind("after", 0) == 0) {
        // "afterN": the person starts N seconds after the session's page appeared, and goes on without
        // long rests: at 3 s the content made ahead of need is still being made, at 30 s it is all made.
        steps.push_back({eDo::RestSincePage, {}, {}, std::atoi(kind.c_str() + 5) * 1000});
        steps.push_back(Click("strip:input:0", "channel_first"));
        for (const auto& [button, key] : kPages) {
            if (std::string(key) == "processing")
                continue;
            steps.push_back(Click(std::string("page:") + button, std::string("first_") + key, 300));
            steps.push_back(Click("page:Processing", {}, 300));
        }
        // An input's gate tab, first shown once every page has been.
        steps.push_back(Click("tab:GATE", "pages_tab_GATE", 300));
        steps.push_back(Click("tab:PEQ", {}, 300));
        for (int round = 0; round < 2; ++round) {
            for (const auto& [button, key] : kPages) {
                if (std::string(key) != "processing")
                    steps.push_back(Click(std::string("page:") + button, std::string("again_") + key, 200));
            }
            steps.push_back(Click("page:Processing", "again_processing", 200));
        }
        for (int input = 1; input <= 3; ++input)
            steps.push_back(Click("strip:input:" + std::to_string(input), "channel_new", 300));
        for (int i = 0; i < 4; ++i)
            steps.push_back(Click("strip:input:" + std::to_string(i % 2), "channel_switch", 300));
        for (int round = 0; round < 2; ++round) {
            steps.push_back(Click("bank:" + std::to_string(kBankFx), {}, 500));
            steps.push_back(Click("bank:" + std::to_string(kBankInputs), "bank_inputs", 1000));
        }
        return steps;
    }
    if (kind == "atonce") {
        // Each act as soon as the one before has settled, before the person has rested: what is being
        // made ahead of need meanwhile must not make it slower.
        steps.push_back(Click("bank:" + std::to_string(kBankMix), "atonce_bank_mix"));
        steps.push_back(Click("strip:aux:0", "atonce_aux"));
        steps.push_back(Click("tab:GEQ", "atonce_tab_GEQ"));
        steps.push_back(Click("bank:" + std::to_string(kBankInputs), "atonce_bank_inputs"));
        steps.push_back(Click("strip:input:0", "atonce_channel"));
        steps.push_back(Click("tab:GATE", "atonce_tab_GATE"));
        steps.push_back(Click("tab:PEQ", "atonce_tab_PEQ"));
        for (const auto& [button, key] : kPages) {
            if (std::string(key) != "processing")
                steps.push_back(Click(std::string("page:") + button, std::string("atonce_") + key));
        }
        return steps;
    }
    // The first channel switch and the first processing tabs, each after 2 s at rest; the first rest is
    // when content starts to be made ahead.
    steps.push_back(Rest(2000, "ahead_rest"));
    steps.push_back(Click("strip:input:0", "channel_first"));
    steps.push_back(Click("tab:GATE", "rest_tab_GATE", 2000));
    steps.push_back(Click("tab:PEQ", "rest_tab_PEQ", 2000));
    // The first visit of every page after 4 s at rest on the processing page.
    for (const auto& [button, key] : kPages) {
        if (std::string(key) == "processing")
            continue;
        steps.push_back(Click(std::string("page:") + button, std::string("first_") + key, 4000));
        steps.push_back(Click("page:Processing", {}, 300));
    }
    // Later visits: five rounds of every page; the resident memory the last adds, once what fills on the
    // first rounds (the renderer's buffers, the allocator's pools) has filled.
    constexpr int kRevisitRounds = 5;
    for (int round = 0; round < kRevisitRounds; ++round) {
        if (round == kRevisitRounds - 1) {
            steps.push_back(Rest(2000));
            steps.push_back({eDo::MemoryFrom, {}, {}, 0});
        }
        for (const auto& [button, key] : kPages) {
            if (std::string(key) != "processing")
                steps.push_back(Click(std::string("page:") + button, std::string("again_") + key, 200));
        }
        steps.push_back(Click("page:Processing", "again_processing", 200));
    }
    steps.push_back(Rest(2000));
    steps.push_back({eDo::MemoryTo, {}, "revisit_rss_kib", 0});
    // Channel switches: inputs not shown before, then back and forth between shown ones.
    for (int input = 1; input <= 5; ++input)
        steps.push_back(Click("strip:input:" + std::to_string(input), "channel_new", 300));
    for (int i = 0; i < 6; ++i)
        steps.push_back(Click("strip:input:" + std::to_string(i % 2), "channel_switch", 300));
    // The bank switch from the FX returns to the inputs.
    for (int round = 0; round < 3; ++round) {
        steps.push_back(Click("bank:" + std::to_string(kBankFx), {}, 500));
        steps.push_back(Click("bank:" + std::to_string(kBankInputs), "bank_inputs", 1000));
    }
    // The window at rest once everything has been shown: it draws nothing.
    steps.push_back(Rest(1000));
    steps.push_back(Rest(5000, "idle_end"));
    return steps;
}

// ---- the rehearsal: where each step's item lies, found in-process ----

class cRehearsal
{
public:
    cRehearsal(QQuickWindow* window, std::vector<sStep> steps) : mWindow(window), mSteps(std::move(steps)) {}

    bool Run();

private:
    QQuickItem* Target(const std::string& what) const;
    QQuickItem* Strip(const std::string& kind, int index) const;
    QQuickItem* ListRow(const char* listName, int index) const;
    QRectF BounceArea() const;
    bool SpinUntil(const std::function<bool()>& done, int ms) const;
    void Settle() const;

    QQuickWindow* mWindow;
    std::vector<sStep> mSteps;
    std::unique_ptr<cFrameTrace> mFrames;
};

bool cRehearsal::SpinUntil(const std::function<bool()>& done, int ms) const
{
    return QTest::qWaitFor(done, ms);
}

void cRehearsal::Settle() const
{
    QQmlIncubationController* controller = qmlEngine(mWindow)->incubationController();
    SpinUntil([controller] { return !controller || controller->incubatingObjectCount() == 0; }, 20000);
    QTest::qWait(400);
}

QQuickItem* cRehearsal::ListRow(const char* listName, int index) const
{
    QQuickItem* list = RunningApplication::FindItem(mWindow->contentItem(), QString::fromLatin1(listName));
    QQuickItem* view = list ? RunningApplication::FindItem(list, QStringLiteral("listView")) : nullptr;
    QQuickItem* row = nullptr;
    if (view)
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}

QQuickItem* cRehearsal::Strip(const std::string& kind, int index) const
{
    cChannelManager* channels = cConnectionInterface::ExistingInterface()->channelManager();
    auto* list = kind == "aux" ? channels->configuredAuxChannels() : channels->inputChannels();
    if (index >= list->count())
        return nullptr;
    const QObject* channel = list->at(index);
    QQuickItem* bank = RunningApplication::FindItem(mWindow->contentItem(), QStringLiteral("processingChannelBank"));
    QQuickItem* tray = bank ? bank->property("tray").value<QQuickItem*>() : nullptr;
    QQuickItem* view = tray ? tray->property("list").value<QQuickItem*>() : nullptr;
    if (!view)
        return nullptr;
    const int count = view->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* strip = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, strip), Q_ARG(int, i));
        // Its name box: a tap there selects at the release, where the fader waits out a double tap.
        if (strip && strip->property("channel").value<QObject*>() == channel && strip->isVisible())
            return strip->property("nameRectangle").value<QQuickItem*>();
    }
    return nullptr;
}

QQuickItem* cRehearsal::Target(const std::string& what) const
{
    const auto colon = what.find(':');
    const std::string kind = what.substr(0, colon);
    const std::string rest = colon == std::string::npos ? std::string() : what.substr(colon + 1);
    if (kind == "page")
        return RunningApplication::FindItem(mWindow->contentItem(), QString::fromStdString("pageButton_" + rest));
    if (kind == "tab") {
        cMenuManager* menu = cConnectionInterface::ExistingInterface()->menu();
        const int type = QMetaEnum::fromType<cProcessingType::eProcessingTypeId>().keyToValue(rest.c_str());
        return ListRow("processingTabList", menu->getProcessingTypeIndex(cProcessingType::eProcessingTypeId(type)));
    }
    if (kind == "bank")
        return ListRow("standardBankList", std::stoi(rest));
    if (kind == "strip") {
        const auto second = rest.find(':');
        return Strip(rest.substr(0, second), std::stoi(rest.substr(second + 1)));
    }
    return RunningApplication::Find(mWindow, what.c_str());
}

bool cRehearsal::Run()
{
    if (!SpinUntil([this] { return mWindow->width() == kScreenWidth && mWindow->height() == kScreenHeight; }, 20000)) {
        std::fprintf(stderr, "rehearsal: the window was not given the screen's size\n");
        return false;
    }
    // KX_BENCH_FRAMES: every click's frames, and what each changed, to the standard output.
    if (std::getenv("KX_BENCH_FRAMES"))
        mFrames = std::make_unique<cFrameTrace>(mWindow);
    Settle();
    for (std::size_t index = 0; index < mSteps.size(); ++index) {
        const sStep& step = mSteps[index];
        if (step.mDo == eDo::Key || step.mDo == eDo::Type) {
            if (step.mWhat == "Down")
                QTest::keyClick(mWindow, Qt::Key_Down);
            else if (step.mWhat == "Escape")
                QTest::keyClick(mWindow, Qt::Key_Escape);
            else if (step.mWhat == "Return")
                QTest::keyClick(mWindow, Qt::Key_Return);
            else
                for (const char letter : step.mWhat)
                    QTest::keyClick(mWindow, letter);
            Settle();
            continue;
        }
        if (step.mDo == eDo::Rest && mFrames && !step.mRow.empty()) {
            // A rest of its own: what the frames drawn meanwhile change.
            mFrames->Begin(step.mRow);
            QTest::qWait(step.mRestMs);
            mFrames->End();
            continue;
        }
        if (step.mDo != eDo::Click)
            continue;
        QQuickItem* item = nullptr;
        // Some items come only once the step before has been taken up (the session's pages).
        SpinUntil([&] { return (item = Target(step.mWhat)) && item->isVisible() && item->width() > 0; }, 20000);
        if (!item) {
            std::fprintf(stderr, "rehearsal: step %zu: no item %s\n", index, step.mWhat.c_str());
            return false;
        }
        const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        std::printf("AT\t%zu\t%.0f\t%.0f\t%.0f\t%.0f\t%s\n", index, at.x(), at.y(), at.width(), at.height(),
                    step.mWhat.c_str());
        std::fflush(stdout);
        if (mFrames)
            mFrames->Begin(step.mRow.empty() ? step.mWhat : step.mRow);
        RunningApplication::Click(mWindow, item);
        if (step.mWhat == "page:Processing" || step.mWhat == "page:Routing") {
            const QRectF bounce = BounceArea();
            if (!bounce.isEmpty())
                std::printf("IGNORE\t%zu\t%.0f\t%.0f\t%.0f\t%.0f\n", index, bounce.x(), bounce.y(), bounce.width(),
                            bounce.height());
        }
        Settle();
        if (mFrames)
            mFrames->End();
    }
    return true;
}

QRectF cRehearsal::BounceArea() const
{
    // Between processing and routing the bar moves to or from the bottom, and the mix panel's strip
    // bounces its name box (up by 15 % and back in 225 ms): a flourish, not something the page waits for.
    QQuickItem* panel = RunningApplication::FindItem(mWindow->contentItem(), QStringLiteral("processingMixPanel"));
    QObject* strip = panel ? panel->property("strip").value<QObject*>() : nullptr;
    auto* box = strip ? strip->property("nameRectangle").value<QQuickItem*>() : nullptr;
    if (!box)
        return {};
    const QRectF at = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    return at.adjusted(-0.1 * at.width() - 2, -0.1 * at.height() - 2, 0.1 * at.width() + 2, 0.1 * at.height() + 2);
}

int RunRehearsal(int argc, char* argv[])
{
    const std::string session = argv[2];
    const std::string kind = argv[3];
    PrepareProcess();
    QGuiApplication application(argc, argv);
    bool done = false;
    const int code = RunningApplication::RunAndAct([&](QQuickWindow* window) {
        done = cRehearsal(window, Scenario(session, kind)).Run();
        QCoreApplication::exit(done ? 0 : 8);
        return true;
    });
    return done ? 0 : (code ? code : 8);
}

// ---- the reference window ----

const char* const kReferenceDocument = R"(
import QtQuick
Window {
    width: 640; height: 480; visible: true; color: "black"
    property int page: 0
    Rectangle {
        x: 20; y: 20; width: 200; height: 80
        color: area.pressed ? "#606060" : "#404040"
        Text { anchors.centerIn: parent; text: "Switch"; color: "white" }
        MouseArea { id: area; anchors.fill: parent; onClicked: page = page === 1 ? 2 : 1 }
    }
    Loader {
        y: 200; width: parent.width; height: parent.height - 200
        sourceComponent: page === 1 ? first : (page === 2 ? second : null)
    }
    Component { id: first; Rectangle { color: "#202020"; Text { text: "First"; color: "white" } } }
    Component { id: second; Rectangle { color: "#303030"; Text { text: "Second"; color: "white" } } }
}
)";

int RunReferenceWindow(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kReferenceDocument, QUrl(QStringLiteral("qrc:/ReferenceWindow.qml")));
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        std::fprintf(stderr, "reference: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    return application.exec();
}

// ---- a process's threads, from /proc ----

struct sThreads {
    std::map<int, std::pair<std::string, double>> mCpuMs; // by thread id: its kind and its CPU time
    long mRssKiB = 0;
};

// The kind of a thread: "GUI" for the main one, else its name without the number of its pool.
std::string ThreadKind(int pid, int tid, std::string name)
{
    if (tid == pid)
        return "GUI";
    while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == '-' ||
                             name.back() == ' '))
        name.pop_back();
    if (name.rfind("llvmpipe", 0) == 0)
        return "raster";
    if (name == "QSGRenderThread")
        return "render";
    return name.empty() ? "other" : name;
}

sThreads SampleThreads(int pid)
{
    sThreads sample;
    const std::string base = "/proc/" + std::to_string(pid);
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            const int tid = std::atoi(entry->d_name);
            const std::string task = base + "/task/" + entry->d_name;
            std::ifstream schedstat(task + "/schedstat");
            unsigned long long runNs = 0;
            if (!(schedstat >> runNs))
                continue;
            sample.mCpuMs[tid] = {ThreadKind(pid, tid, ReadFirstLine(task + "/comm")), double(runNs) / 1e6};
        }
        closedir(tasks);
    }
    sample.mRssKiB = ReadNumberAfter(base + "/status", "VmRSS:");
    return sample;
}

// CPU milliseconds spent between two samples, by kind of thread, and "all".
std::map<std::string, double> CpuSpent(const sThreads& before, const sThreads& after)
{
    std::map<std::string, double> spent;
    for (const auto& [tid, thread] : after.mCpuMs) {
        const auto was = before.mCpuMs.find(tid);
        const double ms = thread.second - (was == before.mCpuMs.end() ? 0 : was->second.second);
        spent[thread.first] += ms;
        spent["all"] += ms;
    }
    return spent;
}

// ---- processes ----

struct sChild {
    pid_t mPid = -1;
    int mStdin = -1; // the write end of its standard input, when asked for
    std::string mLog;
};

cpu_set_t CpuSet(const std::vector<int>& cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus)
        CPU_SET(cpu, &set);
    return set;
}

// Starts `argv` with `environment` added to this process's, on `cpus`, its output to the file `log`.
sChild Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
             const std::vector<int>& cpus, const std::string& log, bool withStdin = false)
{
    sChild child;
    child.mLog = log;
    int input[2] = {-1, -1};
    if (withStdin && pipe(input) != 0)
        return child;
    const pid_t pid = fork();
    if (pid == 0) {
        const cpu_set_t set = CpuSet(cpus);
        sched_setaffinity(0, sizeof(set), &set);
        setpgid(0, 0);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (withStdin) {
            dup2(input[0], STDIN_FILENO);
            close(input[1]);
        } else {
            const int null = open("/dev/null", O_RDONLY);
            dup2(null, STDIN_FILENO);
        }
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
        _exit(127);
    }
    if (withStdin) {
        close(input[0]);
        child.mStdin = input[1];
    }
    child.mPid = pid;
    return child;
}

bool Running(const sChild& child)
{
    return child.mPid > 0 && waitpid(child.mPid, nullptr, WNOHANG) == 0;
}

// Ends the child (a terminate, then a kill after 10 s) and waits for it.
void Stop(sChild& child)
{
    if (child.mPid <= 0)
        return;
    if (child.mStdin >= 0)
        close(child.mStdin);
    kill(child.mPid, SIGTERM);
    for (int i = 0; i < 1000; ++i) {
        if (waitpid(child.mPid, nullptr, WNOHANG) != 0) {
            child.mPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child.mPid, SIGKILL);
    waitpid(child.mPid, nullptr, 0);
    child.mPid = -1;
}

// Waits until the child's log holds `text`; false when it ended first or the time ran out.
bool WaitForLine(const sChild& child, const char* text, int ms)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        std::ifstream in(child.mLog);
        std::stringstream all;
        all << in.rdbuf();
        if (all.str().find(text) != std::string::npos)
            return true;
        if (!Running(child))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// ---- the screen: events in, frames out ----

// What a person sees of an action, in milliseconds from the press: the frame after which the picture no
// longer changed, the first frame in which the pressed item changed; the frames drawn and the frames that
// changed the picture until it settled; CPU per kind of thread until the settled frame, and all of the
// program's CPU until the settling was seen; the resident memory it added.
struct sSeen {
    double mSettledMs = -1;
    Clock::time_point mSettledAt; // the settled frame, as a time point
    double mAnswerMs = -1;
    long mFrames = 0;
    long mChanges = 0;
    long mFramesAfterFirst = 0; // frames drawn after the first change
    long mFramesAfterSettled = 0; // frames drawn after the settled frame (they changed nothing)
    std::map<std::string, double> mCpuMs;
    double mCpuToRestMs = 0;
    long mRssKiB = 0;
    std::string mTrace; // each change: its time and the area it changed
};

// With KX_BENCH_TRACE set, every action's figures and the changes it drew, to the error output.
void Trace(const std::string& label, const sSeen& seen)
{
    if (!std::getenv("KX_BENCH_TRACE"))
        return;
    std::string cpu;
    for (const auto& [kind, ms] : seen.mCpuMs) {
        if (ms >= 0.5)
            cpu += " " + kind + " " + std::to_string(int(ms + 0.5));
    }
    std::fprintf(stderr, "%s: settled %.1f, answer %.1f ms; %ld frames, %ld changes; CPU ms%s; %+ld KiB; changes%s\n",
                 label.c_str(), seen.mSettledMs, seen.mAnswerMs, seen.mFrames, seen.mChanges, cpu.c_str(),
                 seen.mRssKiB, seen.mTrace.c_str());
}

class cScreen
{
public:
    ~cScreen();

    // The display `name`, whose frame buffer Xvfb keeps in the file `frameBuffer`.
    bool Open(const std::string& name, const std::string& frameBuffer);

    // Lets go of the display before it ends.
    void Close();

    // The top-level window of process `pid`, once it is shown: moved to the screen's top left and given
    // the whole screen, as a person maximises it. False when it does not show.
    bool Adopt(int pid);
    void Forget();
    // When the adopted window had first drawn the whole screen.
    Clock::time_point WholeAt() const { return mWholeAt; }

    // Watches the screen for `ms`, taking in what it draws; the frames drawn.
    long Watch(int ms, long* changes = nullptr);
    // The same, pinging the program all along, each ping as soon as the last is answered: the longest
    // the GUI thread took to answer one, that is, the longest it was held (ms).
    double WatchPinging(int ms, long* frames = nullptr, long* changes = nullptr);
    // The settled picture of `act` (the CPU of process `pid` sampled along); `watch`, in window pixels,
    // is the pressed item, whose first change answers.
    // Changes within `ignored` do not count.
    // An untimed step (`timed` false) waits at most a few seconds: a blinking text cursor never rests.
    // A timed act must change the picture; a window's start (`changes` false) may already be at rest.
    sSeen Settle(const std::function<void()>& act, const QRect& watch, int pid, const QRect& ignored = {},
                 bool timed = true, bool changes = true);

    // The pointer to `at` (screen pixels), resting there a moment as a person's does before a press.
    void Hover(const QPoint& at);
    // Changes in `area` for the next `ms` are no later action's.
    void Linger(const QRect& area, int ms) { mLingering.emplace_back(area, Clock::now() + std::chrono::milliseconds(ms)); }
    // A press and release of the left button where the pointer is.
    void Press();
    void Key(const std::string& name);
    void Type(const std::string& text);

private:
    struct sFrame {
        QRect mChanged; // where it changed the picture of the frame before
        bool mWatchedChanged = false;
        // It changed only what an earlier action still shows for a while: not this action's frame.
        bool mEarlierOnly = false;
    };
    // Takes in the drawing reported so far (waiting up to `ms` for some): the frame it makes, if any.
    std::optional<sFrame> NextFrame(int ms);
    // Where the screen differs from `picture` within `area` as a person sees it (with `first`, only the
    // first such pixel); empty when it does not.
    QRect ChangedArea(const std::vector<std::uint32_t>& picture, const QRect& area, bool first,
                      const std::vector<QRect>& ignored = {}) const;
    void Ping();
    // With KX_BENCH_PICTURES naming a folder, the picture as it is now, saved there.
    void SavePicture(long change) const;
    const std::uint32_t* Pixels() const { return mPixels; }

    Display* mDisplay = nullptr;
    Window mRoot = 0;
    Window mWindow = 0;
    Damage mDamage = 0;
    int mDamageEvent = 0;
    Atom mProtocols = 0;
    Atom mPing = 0;
    long mPingSerial = 0;
    bool mPingAnswered = false;
    bool mWhole = false; // the program has drawn the whole screen since it was given it
    Clock::time_point mWholeAt;
    QRect mDrawn;
    void* mMap = nullptr;
    std::size_t mMapSize = 0;
    const std::uint32_t* mPixels = nullptr;
    int mStride = 0; // pixels per row
    std::vector<std::uint32_t> mLast;   // the picture as last taken in
    std::vector<std::uint32_t> mBefore; // the picture before the action
    QRect mWatch;
    QRect mIgnored;
    // Areas whose changes belong to an earlier action for a while (a strip's name box shows the fader's
    // value for two seconds after a tap).
    std::vector<std::pair<QRect, Clock::time_point>> mLingering;
};

cScreen::~cScreen()
{
    Close();
}

void cScreen::Close()
{
    Forget();
    if (mMap)
        munmap(mMap, mMapSize);
    mMap = nullptr;
    if (mDisplay)
        XCloseDisplay(mDisplay);
    mDisplay = nullptr;
}

std::uint32_t BigEndianWord(const unsigned char* at)
{
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
}

// Windows of ended processes go while the bench looks at them: such errors are expected, not fatal.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool cScreen::Open(const std::string& name, const std::string& frameBuffer)
{
    XSetErrorHandler(IgnoreError);
    mDisplay = XOpenDisplay(name.c_str());
    if (!mDisplay)
        return false;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XDamageQueryExtension(mDisplay, &mDamageEvent, &error) ||
        !XTestQueryExtension(mDisplay, &error, &error, &major, &minor)) {
        std::fprintf(stderr, "bench: the display lacks the damage or the test extension\n");
        return false;
    }
    mRoot = DefaultRootWindow(mDisplay);
    // The GUI thread's answers to a ping go to the root window.
    XSelectInput(mDisplay, mRoot, SubstructureNotifyMask | StructureNotifyMask);
    mProtocols = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
    mPing = XInternAtom(mDisplay, "_NET_WM_PING", False);
    // The frame buffer is a window dump file: a big-endian header, a colour map, then the pixels.
    const int file = open(frameBuffer.c_str(), O_RDONLY);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0)
        return false;
    mMapSize = std::size_t(status.st_size);
    mMap = mmap(nullptr, mMapSize, PROT_READ, MAP_SHARED, file, 0);
    close(file);
    if (mMap == MAP_FAILED) {
        mMap = nullptr;
        return false;
    }
    const auto* header = static_cast<const unsigned char*>(mMap);
    const std::uint32_t headerSize = BigEndianWord(header);
    const std::uint32_t bitsPerPixel = BigEndianWord(header + 11 * 4);
    const std::uint32_t bytesPerLine = BigEndianWord(header + 12 * 4);
    const std::uint32_t colours = BigEndianWord(header + 19 * 4);
    constexpr std::uint32_t kColourSize = 12;
    if (bitsPerPixel != 32) {
        std::fprintf(stderr, "bench: the frame buffer has %u bits per pixel, not 32\n", bitsPerPixel);
        return false;
    }
    mPixels = reinterpret_cast<const std::uint32_t*>(header + headerSize + colours * kColourSize);
    mStride = int(bytesPerLine / 4);
    mLast.assign(Pixels(), Pixels() + std::size_t(mStride) * kScreenHeight);
    mBefore = mLast;
    return true;
}

long WindowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && items == 1)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

bool cScreen::Adopt(int pid)
{
    Forget();
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (!mWindow && Clock::now() < end) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(mDisplay, mRoot, &root, &parent, &children, &count);
        long largest = 0;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(mDisplay, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            const long area = long(attributes.width) * attributes.height;
            if (WindowPid(mDisplay, children[i]) == pid && area > largest) {
                largest = area;
                mWindow = children[i];
            }
        }
        if (children)
            XFree(children);
        if (!mWindow)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!mWindow)
        return false;
    mDamage = XDamageCreate(mDisplay, mWindow, XDamageReportRawRectangles);
    // Until the program has drawn the whole screen and rests. A program that places its own window as it
    // starts (a size it restores) may do so after it is given the screen: it is given the screen again, and
    // only what it draws from then on counts.
    mWhole = false;
    Clock::time_point placedAt = Clock::now() - std::chrono::seconds(1);
    for (Clock::time_point now = Clock::now(); !mWhole && now < end; now = Clock::now()) {
        if (MsBetween(placedAt, now) >= 100) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(mDisplay, mWindow, &attributes) &&
                (attributes.x != 0 || attributes.y != 0 || attributes.width != kScreenWidth ||
                 attributes.height != kScreenHeight)) {
                XMoveResizeWindow(mDisplay, mWindow, 0, 0, kScreenWidth, kScreenHeight);
                XSync(mDisplay, False);
                mDrawn = QRect();
            }
            placedAt = now;
        }
        NextFrame(20);
    }
    // What it draws after its first whole frame, if anything (a reference window draws nothing more).
    Trace("start", Settle([] {}, {}, pid, {}, true, false));
    return mWhole;
}

void cScreen::Forget()
{
    if (mDamage)
        XDamageDestroy(mDisplay, mDamage);
    mDamage = 0;
    mWindow = 0;
    if (mDisplay)
        XSync(mDisplay, True);
}

QRect cScreen::ChangedArea(const std::vector<std::uint32_t>& picture, const QRect& area, bool first,
                           const std::vector<QRect>& ignored) const
{
    const auto isIgnored = [&ignored](int x, int y) {
        return std::any_of(ignored.begin(), ignored.end(), [x, y](const QRect& rect) { return rect.contains(x, y); });
    };
    const QRect rect = area & QRect(0, 0, kScreenWidth, kScreenHeight);
    QRect changed;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const std::uint32_t* now = Pixels() + std::size_t(y) * std::size_t(mStride);
        const std::uint32_t* was = picture.data() + std::size_t(y) * std::size_t(mStride);
        if (std::memcmp(now + rect.left(), was + rect.left(), std::size_t(rect.width()) * 4) == 0)
            continue;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const std::uint32_t a = now[x];
            const std::uint32_t b = was[x];
            if (a == b || (x >= changed.left() && x <= changed.right() && y <= changed.bottom()) ||
                isIgnored(x, y))
                continue;
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > kSeenLevels) {
                    changed |= QRect(x, y, 1, 1);
                    if (first)
                        return changed;
                    break;
                }
            }
        }
    }
    return changed;
}

std::optional<cScreen::sFrame> cScreen::NextFrame(int ms)
{
    if (!XPending(mDisplay)) {
        pollfd descriptor{ConnectionNumber(mDisplay), POLLIN, 0};
        poll(&descriptor, 1, std::max(0, ms));
    }
    QRect damaged;
    // The drawing of one frame comes as several reports at once: all that is there is one frame.
    while (XPending(mDisplay)) {
        XEvent event;
        XNextEvent(mDisplay, &event);
        if (event.type == mDamageEvent + XDamageNotify) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            damaged |= QRect(notify.area.x, notify.area.y, notify.area.width, notify.area.height);
        } else if (event.type == ClientMessage && event.xclient.message_type == mProtocols &&
                   Atom(event.xclient.data.l[0]) == mPing && event.xclient.data.l[1] == mPingSerial) {
            mPingAnswered = true;
        }
    }
    if (damaged.isEmpty())
        return std::nullopt;
    mDrawn |= damaged;
    if (!mWhole && mDrawn.contains(QRect(0, 0, kScreenWidth, kScreenHeight))) {
        mWhole = true;
        mWholeAt = Clock::now();
    }
    sFrame frame;
    std::vector<QRect> lingering;
    const Clock::time_point now = Clock::now();
    for (const auto& [rect, until] : mLingering) {
        if (now < until)
            lingering.push_back(rect);
    }
    std::vector<QRect> ignored = lingering;
    if (!mIgnored.isEmpty())
        ignored.push_back(mIgnored);
    frame.mChanged = ChangedArea(mLast, damaged, false, ignored);
    frame.mEarlierOnly = !lingering.empty() && frame.mChanged.isEmpty() &&
                         ChangedArea(mLast, damaged, true, lingering).isEmpty() &&
                         !ChangedArea(mLast, damaged, true).isEmpty();
    frame.mWatchedChanged = !mWatch.isEmpty() && !ChangedArea(mBefore, mWatch, true).isEmpty();
    const QRect rect = damaged & QRect(0, 0, kScreenWidth, kScreenHeight);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(mStride);
        std::memcpy(mLast.data() + row + rect.left(), Pixels() + row + rect.left(), std::size_t(rect.width()) * 4);
    }
    return frame;
}

long cScreen::Watch(int ms, long* changes)
{
    long frames = 0;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        if (const std::optional<sFrame> frame = NextFrame(int(MsBetween(now, end) + 1))) {
            ++frames;
            if (changes && !frame->mChanged.isEmpty())
                ++*changes;
        }
    }
    return frames;
}

double cScreen::WatchPinging(int ms, long* frames, long* changes)
{
    double longest = 0;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    Ping();
    Clock::time_point sent = Clock::now();
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        if (const std::optional<sFrame> frame = NextFrame(2)) {
            if (frames)
                ++*frames;
            if (changes && !frame->mChanged.isEmpty())
                ++*changes;
        }
        if (mPingAnswered) {
            longest = std::max(longest, MsBetween(sent, Clock::now()));
            Ping();
            sent = Clock::now();
        }
    }
    // One still unanswered has been held at least this long.
    return std::max(longest, MsBetween(sent, Clock::now()));
}

void cScreen::SavePicture(long change) const
{
    const char* folder = std::getenv("KX_BENCH_PICTURES");
    if (!folder || !*folder)
        return;
    static int serial = 0;
    const QImage image(reinterpret_cast<const uchar*>(mLast.data()), kScreenWidth, kScreenHeight, mStride * 4,
                       QImage::Format_RGB32);
    image.save(QString::fromLocal8Bit(folder) + QStringLiteral("/%1_%2.png").arg(++serial, 4, 10, QLatin1Char('0')).arg(change));
}

void cScreen::Ping()
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = mWindow;
    event.xclient.message_type = mProtocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(mPing);
    event.xclient.data.l[1] = ++mPingSerial;
    event.xclient.data.l[2] = long(mWindow);
    mPingAnswered = false;
    XSendEvent(mDisplay, mWindow, False, NoEventMask, &event);
    XFlush(mDisplay);
}

sSeen cScreen::Settle(const std::function<void()>& act, const QRect& watch, int pid, const QRect& ignored, bool timed,
                      bool changes)
{
    const int limitMs = timed ? kActionTimeoutMs : kUntimedLimitMs;
    // What was drawn before is taken in first, so the action's frames are its own.
    Watch(50);
    mBefore = mLast;
    mWatch = watch;
    mIgnored = ignored;
    sSeen seen;
    const sThreads before = SampleThreads(pid);
    sThreads atSettled = before;
    const Clock::time_point start = Clock::now();
    act();
    Clock::time_point lastChange = start;
    std::optional<Clock::time_point> pinged;
    // A flag beside a plain time point: GCC warns that an optional time point may be unset even after its test.
    bool answered = false;
    Clock::time_point answeredAt = start;
    while (true) {
        const Clock::time_point now = Clock::now();
        if (MsBetween(start, now) > limitMs) {
            if (timed)
                std::fprintf(stderr, "bench: the picture did not settle in %d ms\n", limitMs);
            break;
        }
        // A timed act changes the picture (what it starts may come after a quiet turn of the loop, as a
        // session's first page does): the quiet counts from its first change.
        const bool waitsForAChange = timed && changes && seen.mChanges == 0;
        if (!pinged && !waitsForAChange && MsBetween(lastChange, now) >= kQuietMs) {
            Ping();
            pinged = now;
        }
        if (pinged && !answered && mPingAnswered) {
            answered = true;
            answeredAt = now;
        }
        if (answered && MsBetween(answeredAt, now) >= kQuietMs)
            break;
        const std::optional<sFrame> frame = NextFrame(20);
        if (!frame)
            continue;
        const Clock::time_point at = Clock::now();
        if (frame->mEarlierOnly) {
            seen.mTrace += " " + std::to_string(int(MsBetween(start, at))) + ":earlier";
            continue;
        }
        ++seen.mFrames;
        ++seen.mFramesAfterSettled;
        if (seen.mChanges > 0)
            ++seen.mFramesAfterFirst;
        if (frame->mWatchedChanged && seen.mAnswerMs < 0)
            seen.mAnswerMs = MsBetween(start, at);
        if (frame->mChanged.isEmpty())
            seen.mTrace += " " + std::to_string(int(MsBetween(start, at))) + ":unchanged";
        if (!frame->mChanged.isEmpty()) {
            const QRect& area = frame->mChanged;
            SavePicture(seen.mChanges);
            seen.mTrace += " " + std::to_string(int(MsBetween(start, at))) + ":" + std::to_string(area.x()) + "," +
                           std::to_string(area.y()) + "+" + std::to_string(area.width()) + "x" +
                           std::to_string(area.height());
            ++seen.mChanges;
            seen.mFramesAfterSettled = 0;
            lastChange = at;
            seen.mSettledMs = MsBetween(start, at);
            seen.mSettledAt = at;
            atSettled = SampleThreads(pid);
            // A change after the ping: the quiet starts anew.
            pinged.reset();
            answered = false;
        }
    }
    mWatch = QRect();
    mIgnored = QRect();
    const sThreads end = SampleThreads(pid);
    seen.mCpuMs = CpuSpent(before, atSettled);
    seen.mCpuToRestMs = CpuSpent(before, end)["all"];
    seen.mRssKiB = end.mRssKiB - before.mRssKiB;
    if (seen.mSettledMs < 0 && timed && changes)
        std::fprintf(stderr, "bench: an act changed nothing on the screen\n");
    return seen;
}

void cScreen::Hover(const QPoint& at)
{
    XTestFakeMotionEvent(mDisplay, -1, at.x(), at.y(), CurrentTime);
    XFlush(mDisplay);
    Watch(kHoverMs);
}

void cScreen::Press()
{
    XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
    XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
    XFlush(mDisplay);
}

void cScreen::Key(const std::string& name)
{
    const KeyCode code = XKeysymToKeycode(mDisplay, XStringToKeysym(name.c_str()));
    XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
    XFlush(mDisplay);
}

void cScreen::Type(const std::string& text)
{
    for (const char letter : text) {
        const std::string name = letter == '.' ? "period" : std::string(1, letter);
        Key(name);
        Watch(30);
    }
}

// ---- the run ----

struct sOptions {
    int mRounds = 5;
    std::string mBuild = "build";
    std::string mApp;
    std::string mConsole;
    std::vector<int> mCores;
    std::string mOnly;
    std::string mScenario;
    int mInProcess = 0;
    bool mWarmCache = false;
};

using tRows = std::map<std::string, std::vector<double>>;

// Where a scenario's steps click, by step (window pixels), and what they leave out of the settling.
struct sPlaces {
    std::map<std::size_t, QRect> mItems;
    std::map<std::size_t, QRect> mIgnored;
};

void AddSeen(tRows& rows, const std::string& key, const sSeen& seen)
{
    if (seen.mSettledMs < 0)
        return; // told already: the act changed nothing
    rows[key + "_ms"].push_back(seen.mSettledMs);
    if (seen.mAnswerMs >= 0)
        rows[key + "_answer_ms"].push_back(seen.mAnswerMs);
    rows[key + "_frames"].push_back(double(seen.mFrames));
    rows[key + "_changes"].push_back(double(seen.mChanges));
    rows[key + "_frames_after"].push_back(double(seen.mFramesAfterFirst));
    rows[key + "_frames_after_picture"].push_back(double(seen.mFramesAfterSettled));
    for (const auto& [kind, ms] : seen.mCpuMs)
        rows[key + "_cpu_" + kind + "_ms"].push_back(ms);
    rows[key + "_cpu_to_rest_ms"].push_back(seen.mCpuToRestMs);
    rows[key + "_rss_kib"].push_back(double(seen.mRssKiB));
}

std::string LoadAverage()
{
    return ReadFirstLine("/proc/loadavg").substr(0, 14);
}

std::string SelfPath()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return std::string(path, std::size_t(std::max<ssize_t>(0, length)));
}

// The two least busy cores over a second, by their idle time in /proc/stat.
std::vector<int> LeastBusyCores()
{
    auto idle = [] {
        std::map<int, long long> byCore;
        std::ifstream in("/proc/stat");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("cpu", 0) != 0 || line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[3])))
                continue;
            std::istringstream fields(line.substr(3));
            int core = 0;
            long long user = 0, nice = 0, system = 0, idleTime = 0;
            fields >> core >> user >> nice >> system >> idleTime;
            byCore[core] = idleTime;
        }
        return byCore;
    };
    const auto before = idle();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto after = idle();
    std::vector<std::pair<long long, int>> ranked;
    for (const auto& [core, value] : after)
        ranked.emplace_back(-(value - before.at(core)), core);
    std::sort(ranked.begin(), ranked.end());
    std::vector<int> cores;
    for (std::size_t i = 0; i < ranked.size() && cores.size() < 2; ++i)
        cores.push_back(ranked[i].second);
    std::sort(cores.begin(), cores.end());
    return cores;
}

// A network namespace of this process's own with only loopback up: the application's discovery
// broadcasts and the simulator's port stay inside it.
bool EnterPrivateNetwork()
{
    if (unshare(CLONE_NEWNET) != 0) {
        std::fprintf(stderr, "bench: no private network namespace (%s): run it as root\n", std::strerror(errno));
        return false;
    }
    const int socketFd = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = socketFd >= 0 && ioctl(socketFd, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP, ioctl(socketFd, SIOCSIFFLAGS, &request) == 0);
    if (socketFd >= 0)
        close(socketFd);
    if (!up)
        std::fprintf(stderr, "bench: loopback did not come up\n");
    return up;
}

class cBench
{
public:
    explicit cBench(sOptions options) : mOptions(std::move(options)) {}
    int Run();

private:
    bool StartDisplay();
    std::map<std::string, std::string> FreshEnvironment(const std::string& home) const;
    std::string TempFolder(const std::string& what);
    sChild StartConsole(const std::string& log);
    // The positions of a scenario's clicks (window pixels), from a rehearsal; empty when it failed.
    sPlaces Rehearse(const std::string& session, const std::string& kind);
    bool RunApp(const std::string& session, const std::string& kind, const sPlaces& at, tRows& rows);
    bool RunSteps(const std::vector<sStep>& steps, const sPlaces& at, int pid, tRows& rows);
    // The watch of the program's GUI thread from inside (GuiHoldProbe) over `ms` at rest, beside the pings:
    // its rows under `row`, and the pings' longest answer.
    double WatchHolds(int pid, int ms, const std::string& row, tRows& rows, long* frames = nullptr,
                      long* changes = nullptr);
    bool RunReference(tRows& rows);
    bool RunInProcess(tRows& rows);
    void PrintTable(const std::map<std::string, tRows>& byColumn, const std::vector<std::string>& columns) const;
    void PrintActs(const std::map<std::string, tRows>& byColumn, const std::vector<std::string>& columns) const;

    sOptions mOptions;
    std::vector<int> mAppCores;
    std::vector<int> mOtherCores;
    sChild mDisplayServer;
    std::string mDisplayName;
    std::string mScratch;
    cScreen mScreen;
    int mSerial = 0;
    // The probe preloaded into the program, and the file where it reports; empty without one.
    std::string mProbe;
    std::string mProbeOut;
    int mProbeWatches = 0;
};

std::string cBench::TempFolder(const std::string& what)
{
    const std::string path = mScratch + "/" + what + "-" + std::to_string(++mSerial);
    mkdir(path.c_str(), 0700);
    return path;
}

std::map<std::string, std::string> cBench::FreshEnvironment(const std::string& home) const
{
    return {
        {"DISPLAY", mDisplayName},
        {"QT_QPA_PLATFORM", "xcb"},
        {"LIBGL_ALWAYS_SOFTWARE", "1"},
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/config"},
        {"XDG_DATA_HOME", home + "/data"},
        // Shader caches (Qt's and the software renderer's) start empty in every process, as at the first
        // start after an install, unless --warm-cache shares one across the processes, as at later starts.
        {"XDG_CACHE_HOME", mOptions.mWarmCache ? mScratch + "/shared-cache" : home + "/cache"},
        {"XDG_RUNTIME_DIR", home},
    };
}

bool cBench::StartDisplay()
{
    const std::string frames = TempFolder("screen");
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    // The display chooses a free number and writes it to the pipe once it accepts clients. It draws what
    // the program sends it, so it shares the program's cores.
    mDisplayServer = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                            std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-fbdir",
                            frames, "-nolisten", "tcp", "-noreset", "-nocursor"},
                           {}, mAppCores, mScratch + "/xvfb.log");
    close(ready[1]);
    char number[32] = {};
    pollfd descriptor{ready[0], POLLIN, 0};
    const bool started = poll(&descriptor, 1, 20000) > 0 && read(ready[0], number, sizeof(number) - 1) > 0;
    close(ready[0]);
    if (!started) {
        std::fprintf(stderr, "bench: Xvfb did not start (see %s/xvfb.log)\n", mScratch.c_str());
        return false;
    }
    mDisplayName = ":" + std::to_string(std::atoi(number));
    return mScreen.Open(mDisplayName, frames + "/Xvfb_screen0");
}

sChild cBench::StartConsole(const std::string& log)
{
    sChild console = Spawn({mOptions.mConsole, "--no-meters"}, {}, mOtherCores, log, true);
    if (!WaitForLine(console, "listening on 127.0.0.1", 20000)) {
        std::fprintf(stderr, "bench: the console simulator did not start (see %s)\n", log.c_str());
        Stop(console);
    }
    return console;
}

sPlaces cBench::Rehearse(const std::string& session, const std::string& kind)
{
    sPlaces at;
    const std::string home = TempFolder("rehearsal");
    sChild console;
    if (session == "connected" && (console = StartConsole(home + "/console.log")).mPid < 0)
        return at;
    sChild app = Spawn({SelfPath(), "--rehearse", session, kind}, FreshEnvironment(home), mAppCores, home + "/app.log");
    if (mScreen.Adopt(app.mPid)) {
        int status = 0;
        waitpid(app.mPid, &status, 0);
        app.mPid = -1;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            std::ifstream in(home + "/app.log");
            std::string line;
            while (std::getline(in, line)) {
                std::istringstream fields(line);
                std::string tag;
                std::size_t step = 0;
                int x = 0, y = 0, w = 0, h = 0;
                if (!(fields >> tag >> step >> x >> y >> w >> h))
                    continue;
                if (tag == "AT")
                    at.mItems[step] = QRect(x, y, w, h);
                else if (tag == "IGNORE")
                    at.mIgnored[step] = QRect(x, y, w, h);
            }
        } else {
            std::fprintf(stderr, "bench: the rehearsal of %s %s failed (see %s/app.log)\n", session.c_str(),
                         kind.c_str(), home.c_str());
        }
    } else {
        std::fprintf(stderr, "bench: the rehearsal of %s %s showed no window (see %s/app.log)\n", session.c_str(),
                     kind.c_str(), home.c_str());
    }
    mScreen.Forget();
    Stop(app);
    Stop(console);
    return at;
}

bool WantsPerf(const sStep& step)
{
    const char* label = std::getenv("KX_BENCH_PERF_LABEL");
    if (!label || !std::getenv("KX_BENCH_PERF_OUT") || (step.mDo == eDo::Rest && step.mRow.empty()))
        return false;
    const std::string wanted = label;
    if (!wanted.empty() && wanted.back() == '*')
        return step.mRow.rfind(wanted.substr(0, wanted.size() - 1), 0) == 0;
    return step.mRow == wanted || step.mWhat == wanted;
}

bool cBench::RunSteps(const std::vector<sStep>& steps, const sPlaces& at, int pid, tRows& rows)
{
    long memoryFrom = 0;
    Clock::time_point pageAt = Clock::now();
    sChild perf;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const sStep& step = steps[index];
        if (waitpid(pid, nullptr, WNOHANG) != 0) {
            std::fprintf(stderr, "bench: the program ended at step %zu\n", index);
            return false;
        }
        if (step.mDo == eDo::Rest && !step.mRow.empty()) {
            // A rest of its own: the frames the window draws meanwhile (content made ahead draws none),
            // and the CPU it spends.
            const sThreads before = SampleThreads(pid);
            long frames = 0;
            long changes = 0;
            rows[step.mRow + "_longest_hold_ms"].push_back(
                WatchHolds(pid, step.mRestMs, step.mRow, rows, &frames, &changes));
            rows[step.mRow + "_frames"].push_back(double(frames));
            rows[step.mRow + "_changes"].push_back(double(changes));
            rows[step.mRow + "_cpu_ms"].push_back(CpuSpent(before, SampleThreads(pid))["all"]);
            if (perf.mPid > 0) {
                kill(perf.mPid, SIGINT);
                waitpid(perf.mPid, nullptr, 0);
                perf.mPid = -1;
            }
            continue;
        }
        if (step.mDo == eDo::RestSincePage) {
            // Content is being made ahead meanwhile: how long it holds the GUI thread at most.
            const int ms = step.mRestMs - int(MsBetween(pageAt, Clock::now()));
            if (ms > 0)
                rows["between_longest_hold_ms"].push_back(WatchHolds(pid, ms, "between", rows));
            continue;
        }
        if (step.mRestMs > 0)
            mScreen.Watch(step.mRestMs);
        switch (step.mDo) {
        case eDo::Rest:
            continue;
        case eDo::MemoryFrom:
            memoryFrom = SampleThreads(pid).mRssKiB;
            continue;
        case eDo::MemoryTo:
            rows[step.mRow].push_back(double(SampleThreads(pid).mRssKiB - memoryFrom));
            continue;
        default:
            break;
        }
        std::function<void()> act;
        QRect watch;
        if (step.mDo == eDo::Click) {
            const auto found = at.mItems.find(index);
            if (found == at.mItems.end()) {
                std::fprintf(stderr, "bench: no place for step %zu (%s)\n", index, step.mWhat.c_str());
                return false;
            }
            watch = found->second;
            mScreen.Hover(watch.center());
            act = [this] { mScreen.Press(); };
        } else if (step.mDo == eDo::Key) {
            act = [this, &step] { mScreen.Key(step.mWhat); };
        } else {
            act = [this, &step] { mScreen.Type(step.mWhat); };
        }
        // KX_BENCH_PERF_LABEL names the steps whose GUI thread is sampled (perf, with call stacks) into the
        // file KX_BENCH_PERF_OUT, from the press to the settled picture; a name ending in "*" names every
        // step it begins, sampled from the first to the end of the last of a run of them. A rest of its own
        // ("ahead_rest") may be named too: it is sampled from the act before it, so that its start is in.
        const bool restSampled =
            index + 1 < steps.size() && steps[index + 1].mDo == eDo::Rest && WantsPerf(steps[index + 1]);
        if ((WantsPerf(step) || restSampled) && perf.mPid <= 0) {
            // KX_BENCH_PERF_THREADS=all samples every thread of the program instead.
            const bool all = std::getenv("KX_BENCH_PERF_THREADS") && std::string(std::getenv("KX_BENCH_PERF_THREADS")) == "all";
            // Its samples' times are the monotonic clock's, as the GUI-thread probe's.
            perf = Spawn({"perf", "record", "-F", "2000", "-k", "CLOCK_MONOTONIC", "--call-graph", "dwarf,16384",
                          all ? "-p" : "-t", std::to_string(pid), "-o", std::getenv("KX_BENCH_PERF_OUT")},
                         {}, mOtherCores, mScratch + "/perf.log");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        const auto ignored = at.mIgnored.find(index);
        const sSeen seen = mScreen.Settle(act, watch, pid, ignored == at.mIgnored.end() ? QRect() : ignored->second,
                                          !step.mRow.empty());
        // A tapped strip shows its fader's value for two seconds.
        if (step.mWhat.rfind("strip:", 0) == 0)
            mScreen.Linger(watch, kStripValueMs);
        if (perf.mPid > 0 && !restSampled && (index + 1 == steps.size() || !WantsPerf(steps[index + 1]))) {
            kill(perf.mPid, SIGINT);
            waitpid(perf.mPid, nullptr, 0);
            perf.mPid = -1;
        }
        if (!step.mRow.empty())
            AddSeen(rows, step.mRow, seen);
        if (step.mRow == "session_open" && seen.mSettledMs >= 0)
            pageAt = seen.mSettledAt;
        Trace(step.mRow.empty() ? step.mWhat : step.mRow, seen);
    }
    return true;
}

double cBench::WatchHolds(int pid, int ms, const std::string& row, tRows& rows, long* frames, long* changes)
{
    // Only a program the probe was installed in: the signal would end one without it.
    const auto ready = [this] {
        std::ifstream in(mProbeOut);
        std::string line;
        return std::getline(in, line) && line == "READY";
    };
    const bool probed = !mProbe.empty() && ready() && kill(pid, SIGUSR1) == 0;
    const double longest = mScreen.WatchPinging(ms, frames, changes);
    if (!probed)
        return longest;
    kill(pid, SIGUSR2);
    // The report comes once the GUI thread has taken the last probe's event.
    const std::string tag = "PROBE\t" + std::to_string(++mProbeWatches) + "\t";
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(kActionTimeoutMs);
    while (Clock::now() < limit) {
        std::ifstream in(mProbeOut);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(tag, 0) != 0)
                continue;
            std::istringstream fields(line.substr(tag.size()));
            double wait = 0, cpu = 0, sync = 0, own = 0, mostCpu = 0, synced = 0, longestSync = 0;
            if (fields >> wait >> cpu >> sync >> own >> mostCpu >> synced >> longestSync) {
                rows[row + "_gui_wait_ms"].push_back(wait);
                rows[row + "_gui_wait_cpu_ms"].push_back(cpu);
                rows[row + "_gui_wait_sync_ms"].push_back(sync);
                rows[row + "_gui_own_ms"].push_back(own);
                rows[row + "_gui_most_cpu_ms"].push_back(mostCpu);
                rows[row + "_synced_frames"].push_back(synced);
                rows[row + "_longest_sync_ms"].push_back(longestSync);
            }
            return longest;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "bench: the GUI-thread probe did not report (%s)\n", row.c_str());
    return longest;
}

bool cBench::RunApp(const std::string& session, const std::string& kind, const sPlaces& at, tRows& rows)
{
    const std::string home = TempFolder("app");
    sChild console;
    if (session == "connected" && (console = StartConsole(home + "/console.log")).mPid < 0)
        return false;
    const std::string program = mOptions.mApp.empty() ? mOptions.mBuild + "/src/app/kxplus" : mOptions.mApp;
    const Clock::time_point spawned = Clock::now();
    auto environment = FreshEnvironment(home);
    if (!mProbe.empty()) {
        mProbeOut = home + "/probe.txt";
        mProbeWatches = 0;
        environment["LD_PRELOAD"] = mProbe;
        environment["KX_GUI_PROBE_OUT"] = mProbeOut;
    }
    // QT_LOGGING_RULES and QT_MESSAGE_PATTERN reach the program (its app.log, kept with KX_BENCH_KEEP): the
    // incubation controller's category tells each slice of making that held the GUI thread over a frame.
    for (const char* name : {"QT_LOGGING_RULES", "QT_MESSAGE_PATTERN"}) {
        if (const char* value = std::getenv(name))
            environment[name] = value;
    }
    sChild app = Spawn({program}, environment, mAppCores, home + "/app.log");
    bool ok = mScreen.Adopt(app.mPid);
    if (ok) {
        rows["first_frame_ms"].push_back(MsBetween(spawned, mScreen.WholeAt()));
        const sThreads started = SampleThreads(app.mPid);
        rows["start_rss_mib"].push_back(double(started.mRssKiB) / 1024);
        ok = RunSteps(Scenario(session, kind), at, app.mPid, rows);
        if (!ok)
            std::fprintf(stderr, "bench: see %s/app.log\n", home.c_str());
    } else {
        std::fprintf(stderr, "bench: the program's window did not show (see %s/app.log)\n", home.c_str());
    }
    mScreen.Forget();
    Stop(app);
    Stop(console);
    return ok;
}

bool cBench::RunReference(tRows& rows)
{
    const std::string home = TempFolder("reference");
    const Clock::time_point spawned = Clock::now();
    sChild window = Spawn({SelfPath(), "--reference-window"}, FreshEnvironment(home), mAppCores, home + "/window.log");
    bool ok = mScreen.Adopt(window.mPid);
    if (ok) {
        rows["first_frame_ms"].push_back(MsBetween(spawned, mScreen.WholeAt()));
        mScreen.Watch(500);
        const QRect button(kReferenceButton[0], kReferenceButton[1], kReferenceButton[2], kReferenceButton[3]);
        for (int i = 0; i < kReferenceSwitches; ++i) {
            mScreen.Hover(button.center());
            const sSeen seen = mScreen.Settle([this] { mScreen.Press(); }, button, window.mPid);
            AddSeen(rows, i == 0 ? "ref_switch_first" : "ref_switch", seen);
            mScreen.Watch(200);
        }
    }
    mScreen.Forget();
    Stop(window);
    return ok;
}

bool cBench::RunInProcess(tRows& rows)
{
    // The in-process page bench's own offline round, on the same display and cores.
    const std::string home = TempFolder("inprocess");
    auto environment = FreshEnvironment(home);
    sChild bench = Spawn({mOptions.mBuild + "/bench/bench_processing_page", "--round", "tabs", "pages", "fx", "bank"},
                         environment, mAppCores, home + "/bench.log");
    int status = 0;
    waitpid(bench.mPid, &status, 0);
    std::ifstream in(home + "/bench.log");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        std::string key;
        double value = 0;
        if (fields >> tag >> key >> value && tag == "ROW")
            rows[key].push_back(value);
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok)
        std::fprintf(stderr, "bench: the in-process round failed (see %s/bench.log)\n", home.c_str());
    return ok;
}

// A row of the table: its key in the fresh processes' rows (and the in-process bench's key beside it),
// the reference's key, the goal, and whether the worst case counts rather than the median.
struct sTableRow {
    const char* mKey;
    const char* mLabel;
    const char* mInProcess;
    const char* mReference;
    const char* mGoal;
    bool mWorst = false;
};

const sTableRow kTable[] = {
    {"first_frame_ms", "start-up to the first whole frame (ms)", nullptr, "first_frame_ms", "<= 2 x reference"},
    {"session_open_ms", "session opens, settled (ms)", "session_open_ms", "ref_switch_first_ms", ""},
    {"first_routing_ms", "first visit (rest: after 4 s at rest), routing (ms)", "first_routing_ms", "ref_switch_first_ms", "<= 300"},
    {"first_meters_ms", "  meters (ms)", "first_meters_ms", "ref_switch_first_ms", "<= 300"},
    {"first_iopatch_ms", "  I/O patch (ms)", "first_iopatch_ms", "ref_switch_first_ms", "<= 300"},
    {"first_utility_ms", "  utility (ms)", "first_utility_ms", "ref_switch_first_ms", "<= 300"},
    {"first_setup_ms", "  setup (ms)", "first_setup_ms", "ref_switch_first_ms", "<= 300"},
    {"first_scenes_ms", "  scenes (ms)", "first_scenes_ms", "ref_switch_first_ms", "<= 300"},
    {"first_routing_cpu_GUI_ms", "  routing: GUI-thread CPU (ms)", "first_routing_gui_ms", nullptr, ""},
    {"first_meters_cpu_GUI_ms", "  meters: GUI-thread CPU (ms)", "first_meters_gui_ms", nullptr, ""},
    {"first_iopatch_cpu_GUI_ms", "  I/O patch: GUI-thread CPU (ms)", "first_iopatch_gui_ms", nullptr, ""},
    {"first_utility_cpu_GUI_ms", "  utility: GUI-thread CPU (ms)", "first_utility_gui_ms", nullptr, ""},
    {"first_routing_cpu_render_ms", "  routing: render-thread CPU (ms)", nullptr, nullptr, ""},
    {"first_utility_cpu_render_ms", "  utility: render-thread CPU (ms)", nullptr, nullptr, ""},
    {"first_routing_cpu_raster_ms", "  routing: rasteriser CPU (ms)", nullptr, nullptr, ""},
    {"first_utility_cpu_raster_ms", "  utility: rasteriser CPU (ms)", nullptr, nullptr, ""},
    {"first_routing_rss_kib", "  routing: resident KiB added", nullptr, nullptr, ""},
    {"first_meters_rss_kib", "  meters: resident KiB added", nullptr, nullptr, ""},
    {"first_meters_answer_ms", "pressed meters button answers (ms)", "first_meters_answer_ms", "ref_switch_first_ms", "<= 100"},
    {"first_routing_answer_ms", "  routing (ms)", "first_routing_answer_ms", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_GEQ_ms", "GEQ tab at once after the session opens (ms)", "atonce_tab_GEQ_ms", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_GEQ_cpu_GUI_ms", "  its GUI-thread CPU (ms)", nullptr, nullptr, ""},
    {"atonce_tab_GEQ_cpu_render_ms", "  its render-thread CPU (ms)", nullptr, nullptr, ""},
    {"atonce_tab_GEQ_cpu_raster_ms", "  its rasteriser CPU (ms)", nullptr, nullptr, ""},
    {"atonce_tab_GEQ_frames", "  its frames", nullptr, nullptr, ""},
    {"atonce_tab_GATE_ms", "  gate tab at once (ms)", "atonce_tab_GATE_ms", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_GATE_cpu_GUI_ms", "  gate: GUI-thread CPU (ms)", nullptr, nullptr, ""},
    {"atonce_tab_GATE_cpu_render_ms", "  gate: render-thread CPU (ms)", nullptr, nullptr, ""},
    {"atonce_tab_GATE_cpu_raster_ms", "  gate: rasteriser CPU (ms)", nullptr, nullptr, ""},
    {"atonce_tab_PEQ_ms", "  PEQ tab at once (ms)", "atonce_tab_PEQ_ms", "ref_switch_first_ms", "<= 100"},
    {"atonce_routing_ms", "routing at once (ms)", "atonce_routing_ms", "ref_switch_first_ms", "<= 300"},
    {"atonce_meters_ms", "  meters at once (ms)", "atonce_meters_ms", "ref_switch_first_ms", "<= 300"},
    {"atonce_iopatch_ms", "  I/O patch at once (ms)", "atonce_iopatch_ms", "ref_switch_first_ms", "<= 300"},
    {"atonce_utility_ms", "  utility at once (ms)", "atonce_utility_ms", "ref_switch_first_ms", "<= 300"},
    {"rest_tab_PEQ_ms", "PEQ tab after 2 s at rest (ms)", "first_tab_PEQ_ms", "ref_switch_first_ms", "<= 33"},
    {"rest_tab_GATE_ms", "  an input's gate tab after 2 s at rest (ms)", "first_tab_GATE_ms", "ref_switch_first_ms", "<= 33"},
    {"rest_tab_GATE_cpu_GUI_ms", "  gate: GUI-thread CPU (ms)", nullptr, nullptr, ""},
    {"again_processing_ms", "later visit, processing (ms)", "again_processing_ms", "ref_switch_ms", "<= 50"},
    {"again_routing_ms", "  routing (ms)", "again_routing_ms", "ref_switch_ms", "<= 50"},
    {"again_meters_ms", "  meters (ms)", "again_meters_ms", "ref_switch_ms", "<= 50"},
    {"again_scenes_ms", "  scenes (ms)", "again_scenes_ms", "ref_switch_ms", "<= 50"},
    {"again_setup_ms", "  setup (ms)", "again_setup_ms", "ref_switch_ms", "<= 50"},
    {"again_utility_ms", "  utility (ms)", "again_utility_ms", "ref_switch_ms", "<= 50"},
    {"again_iopatch_ms", "  I/O patch (ms)", "again_iopatch_ms", "ref_switch_ms", "<= 50"},
    {"again_processing_cpu_GUI_ms", "  processing: GUI-thread CPU (ms)", nullptr, "ref_switch_cpu_GUI_ms", ""},
    {"again_routing_cpu_GUI_ms", "  routing: GUI-thread CPU (ms)", nullptr, "ref_switch_cpu_GUI_ms", ""},
    {"again_meters_cpu_GUI_ms", "  meters: GUI-thread CPU (ms)", nullptr, "ref_switch_cpu_GUI_ms", ""},
    {"again_processing_frames", "  processing: frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"again_routing_frames", "  routing: frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"again_meters_frames", "  meters: frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"again_iopatch_frames", "  I/O patch: frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"again_setup_frames", "  setup: frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"again_processing_changes", "  processing: frames that change the picture", nullptr, "ref_switch_changes", ""},
    {"again_routing_changes", "  routing: frames that change the picture", nullptr, "ref_switch_changes", ""},
    {"channel_first_ms", "channel switch Main LR -> Ip1 (ms)", nullptr, "ref_switch_first_ms", "<= 33"},
    {"channel_first_cpu_GUI_ms", "  its GUI-thread CPU (ms)", nullptr, nullptr, ""},
    {"channel_first_frames", "  its frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"channel_new_ms", "  to inputs not shown before, median (ms)", "channel_new_ms", "ref_switch_ms", "<= 33"},
    {"channel_switch_ms", "  between shown inputs, median (ms)", "channel_switch_ms", "ref_switch_ms", "<= 33"},
    {"channel_switch_ms", "  between shown inputs, worst (ms)", "channel_switch_worst_ms", "ref_switch_ms", "<= 33", true},
    {"channel_switch_cpu_GUI_ms", "  GUI-thread CPU (ms)", "channel_switch_gui_ms", nullptr, ""},
    {"channel_new_frames", "  to inputs not shown before: frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"channel_switch_frames", "  between shown inputs: frames drawn", nullptr, "ref_switch_frames", "<= 2"},
    {"pages_tab_GATE_ms", "gate tab, first shown after every page (ms)", nullptr, "ref_switch_first_ms", "<= 100"},
    {"pages_tab_GATE_frames", "  its frames drawn", nullptr, "ref_switch_frames", ""},
    {"bank_inputs_ms", "bank switch FX -> Inputs, settled (ms)", "bank_switch_ms", "ref_switch_ms", "<= 100"},
    {"bank_inputs_frames", "  frames drawn", nullptr, "ref_switch_frames", ""},
    {"bank_inputs_frames_after", "  frames after the first change", "bank_switch_frames_after", nullptr, "0"},
    {"bank_inputs_cpu_all_ms", "  CPU to the picture (ms)", nullptr, nullptr, ""},
    {"bank_inputs_cpu_to_rest_ms", "  CPU until the window rests (ms)", "bank_switch_cpu_ms", nullptr, "<= 300"},
    {"revisit_rss_kib", "the fifth round of 7 later visits: resident KiB added", "revisit_rss_kib", nullptr, "0"},
    {"ahead_rest_frames", "the first 2 s at rest after the session opens: frames", "ahead_rest_frames", nullptr, "0"},
    {"ahead_rest_cpu_ms", "  CPU of every thread (ms)", "ahead_rest_cpu_ms", nullptr, ""},
    {"ahead_rest_synced_frames", "  frames the GUI thread synchronised (inside)", nullptr, nullptr, "0"},
    {"ahead_rest_gui_wait_ms", "  longest wait of an event posted to the GUI thread (ms)", nullptr, nullptr, ""},
    {"ahead_rest_gui_wait_cpu_ms", "    the GUI thread's CPU in it (ms)", nullptr, nullptr, ""},
    {"ahead_rest_gui_wait_sync_ms", "    blocked in it for the render thread's sync (ms)", nullptr, nullptr, ""},
    {"ahead_rest_longest_sync_ms", "  longest block for the render thread's sync (ms)", nullptr, nullptr, ""},
    {"ahead_rest_gui_most_cpu_ms", "  most GUI-thread CPU in one wait (ms)", nullptr, nullptr, "<= 17"},
    {"idle_end_frames", "5 s at rest after every page was shown: frames", nullptr, nullptr, "0"},
    {"start_rss_mib", "resident at start (MiB)", "start_rss_mib", nullptr, ""},
    {"fx_heap_growth_bytes", "FX heap over 104 program changes (bytes, in-process)", "fx_heap_growth_bytes", nullptr,
     "flat"},
};

void cBench::PrintTable(const std::map<std::string, tRows>& byColumn, const std::vector<std::string>& columns) const
{
    auto figure = [](const tRows& rows, const char* key, bool worst) -> std::string {
        if (!key)
            return "";
        const auto found = rows.find(key);
        if (found == rows.end() || found->second.empty())
            return "-";
        char text[32];
        const double value = worst ? *std::max_element(found->second.begin(), found->second.end()) : Median(found->second);
        std::snprintf(text, sizeof(text), "%.1f", value);
        return text;
    };
    const tRows none;
    const auto rowsOf = [&](const std::string& column) -> const tRows& {
        const auto found = byColumn.find(column);
        return found == byColumn.end() ? none : found->second;
    };
    std::printf("%-56s", "row");
    for (const std::string& column : columns)
        std::printf(" %13s", column.c_str());
    std::printf(" %12s %12s  %s\n", "in-process", "reference", "goal");
    for (const sTableRow& row : kTable) {
        std::printf("%-56s", row.mLabel);
        for (const std::string& column : columns)
            std::printf(" %13s", figure(rowsOf(column), row.mKey, row.mWorst).c_str());
        std::printf(" %12s %12s  %s\n", figure(rowsOf("in-process"), row.mInProcess, false).c_str(),
                    figure(rowsOf("reference"), row.mReference, row.mWorst).c_str(), row.mGoal);
    }
}

void cBench::PrintActs(const std::map<std::string, tRows>& byColumn, const std::vector<std::string>& columns) const
{
    // Per act: the ms to its picture, the frames drawn after the picture (they change nothing) and the
    // GUI thread's CPU to the picture; medians over the processes that took it.
    struct sAct {
        std::string mKey;
        std::string mLabel;
        std::string mGoal;
    };
    std::vector<sAct> acts;
    for (const auto& [at, time] : kEarlyTimes) {
        for (const char* page : kEarlyPages) {
            acts.push_back({std::string("early_") + time + "_" + PageKey(page),
                            std::string(page) + " clicked " + time + " after the page appeared", "<= 300"});
        }
    }
    for (const char* tab : {"GEQ", "GATE", "PEQ"})
        acts.push_back({std::string("atonce_tab_") + tab, std::string(tab) + " tab at once", "<= 100"});
    acts.push_back({"first_iopatch", "I/O Patch first visit after rest", "<= 300"});
    acts.push_back({"atonce_iopatch", "I/O Patch first visit at once", "<= 300"});
    acts.push_back({"bank_inputs", "bank switch FX -> Inputs (frames after: goal 0)", ""});
    acts.push_back({"library_first", "the session's first LIBRARY click", ""});
    acts.push_back({"library_escape", "Escape right after it", ""});
    const auto figure = [](const tRows& rows, const std::string& key) -> std::string {
        const auto found = rows.find(key);
        if (found == rows.end() || found->second.empty())
            return "-";
        char text[32];
        std::snprintf(text, sizeof(text), "%.0f", Median(found->second));
        return text;
    };
    std::printf("\n%-52s", "act");
    for (const std::string& column : columns)
        std::printf(" %13s %7s %7s", (column + " ms").c_str(), "after", "GUI ms");
    std::printf("  goal (ms)\n");
    for (const sAct& act : acts) {
        bool any = false;
        for (const std::string& column : columns) {
            const auto rows = byColumn.find(column);
            any = any || (rows != byColumn.end() && rows->second.count(act.mKey + "_ms"));
        }
        if (!any)
            continue;
        std::printf("%-52s", act.mLabel.c_str());
        for (const std::string& column : columns) {
            const auto found = byColumn.find(column);
            const tRows none;
            const tRows& rows = found == byColumn.end() ? none : found->second;
            std::printf(" %13s %7s %7s", figure(rows, act.mKey + "_ms").c_str(),
                        figure(rows, act.mKey + "_frames_after_picture").c_str(),
                        figure(rows, act.mKey + "_cpu_GUI_ms").c_str());
        }
        std::printf("  %s\n", act.mGoal.c_str());
    }
    // The resident memory a later round of visits adds (median), and the GUI thread's longest hold while
    // content was made ahead: the median of each process's longest, and the longest of all.
    const auto worst = [](const tRows& rows, const std::string& key) -> std::string {
        const auto found = rows.find(key);
        if (found == rows.end() || found->second.empty())
            return "-";
        char text[32];
        std::snprintf(text, sizeof(text), "%.0f", *std::max_element(found->second.begin(), found->second.end()));
        return text;
    };
    const std::pair<const char*, const char*> totals[] = {
        {"revisit_rss_kib", "a later round of 7 visits: resident KiB added"},
        {"ahead_rest_longest_hold_ms", "GUI held at most, 2 s at rest after the session opens"},
        // From inside the program: the longest an event posted to the GUI thread waited, less the time
        // the thread spent blocked while the render thread took a frame's synchronisation (a ping's answer
        // also waits for the display server, which shares the program's cores).
        {"ahead_rest_gui_own_ms", "  from inside, less waits for the render thread"},
        {"between_longest_hold_ms", "GUI held at most, between the early clicks"},
        {"between_gui_own_ms", "  from inside, less waits for the render thread"},
    };
    for (const auto& [key, label] : totals) {
        std::printf("%-52s", label);
        for (const std::string& column : columns) {
            const auto found = byColumn.find(column);
            const tRows none;
            const tRows& rows = found == byColumn.end() ? none : found->second;
            std::printf(" %13s %7s %7s", figure(rows, key).c_str(), std::string(key) == "revisit_rss_kib" ? "" : "worst",
                        std::string(key) == "revisit_rss_kib" ? "" : worst(rows, key).c_str());
        }
        std::printf("  %s\n", std::string(key) == "revisit_rss_kib" ? "<= 512 KiB" : "a frame (17)");
    }
}

int cBench::Run()
{
    if (!EnterPrivateNetwork())
        return 2;
    // TMPDIR is honoured, as by the other programs a person runs here.
    QByteArray scratch = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kx-bench-XXXXXX"));
    if (!mkdtemp(scratch.data()))
        return 2;
    mScratch = scratch.constData();
    const std::string loadBefore = LoadAverage();
    // The GUI thread watched from inside the program, when the probe was built.
    if (char* probe = realpath((mOptions.mBuild + "/bench/libkx_gui_hold_probe.so").c_str(), nullptr)) {
        mProbe = probe;
        std::free(probe);
    }
    mAppCores = mOptions.mCores.empty() ? LeastBusyCores() : mOptions.mCores;
    // The others are taken from the cores the bench was started on: a bench started on a share of a
    // machine stays within it.
    cpu_set_t started;
    CPU_ZERO(&started);
    sched_getaffinity(0, sizeof(started), &started);
    for (int core = 0; core < int(std::thread::hardware_concurrency()); ++core) {
        if (CPU_ISSET(core, &started) && std::find(mAppCores.begin(), mAppCores.end(), core) == mAppCores.end())
            mOtherCores.push_back(core);
    }
    if (mOtherCores.empty())
        mOtherCores = mAppCores;
    const cpu_set_t others = CpuSet(mOtherCores);
    sched_setaffinity(0, sizeof(others), &others);
    if (!StartDisplay())
        return 2;
    std::vector<std::string> sessions;
    if (mOptions.mOnly.empty() || mOptions.mOnly == "offline")
        sessions.push_back("offline");
    if (!mOptions.mConsole.empty() && (mOptions.mOnly.empty() || mOptions.mOnly == "connected"))
        sessions.push_back("connected");
    std::vector<std::string> kinds;
    const std::string listed = "," + mOptions.mScenario + ",";
    const auto asked = [&listed](const char* kind) { return listed.find(std::string(",") + kind + ",") != std::string::npos; };
    for (const char* kind : {"rest", "atonce", "after3", "after10", "after30", "steps"}) {
        if (asked(kind) || (mOptions.mScenario.empty() && std::strcmp(kind, "steps") != 0))
            kinds.push_back(kind);
    }
    // Only when asked for: every rotation of the early clicks, and the session's first library popup.
    // "earlyN" alone asks for rotation N, for looking into one case.
    for (int rotation = 0; rotation < kEarlyRotations; ++rotation) {
        const std::string kind = "early" + std::to_string(rotation);
        if (asked("early") || asked(kind.c_str()))
            kinds.push_back(kind);
    }
    if (asked("library"))
        kinds.push_back("library");
    // The acts started N seconds after the page appeared have a column of their own per session.
    const auto columnOf = [](const std::string& session, const std::string& kind) {
        return kind.rfind("after", 0) == 0 ? session + " " + kind.substr(5) + "s" : session;
    };
    std::vector<std::string> columns;
    for (const std::string& session : sessions) {
        for (const std::string& kind : kinds) {
            if (std::find(columns.begin(), columns.end(), columnOf(session, kind)) == columns.end())
                columns.push_back(columnOf(session, kind));
        }
    }
    std::map<std::string, sPlaces> places;
    for (const std::string& session : sessions) {
        for (const std::string& kind : kinds) {
            places[session + " " + kind] = Rehearse(session, kind);
            if (places[session + " " + kind].mItems.empty()) {
                mScreen.Close();
                Stop(mDisplayServer);
                return 3;
            }
        }
    }
    std::map<std::string, tRows> byColumn;
    bool failed = false;
    for (int round = 0; round < mOptions.mRounds; ++round) {
        std::fprintf(stderr, "round %d of %d (load %s)\n", round + 1, mOptions.mRounds, LoadAverage().c_str());
        if (!RunReference(byColumn["reference"])) {
            std::fprintf(stderr, "bench: the reference of round %d failed\n", round + 1);
            failed = true;
        }
        for (const std::string& session : sessions) {
            for (const std::string& kind : kinds) {
                if (!RunApp(session, kind, places[session + " " + kind], byColumn[columnOf(session, kind)])) {
                    std::fprintf(stderr, "bench: %s %s of round %d failed\n", session.c_str(), kind.c_str(), round + 1);
                    failed = true;
                }
            }
        }
    }
    for (int round = 0; round < mOptions.mInProcess; ++round)
        failed = !RunInProcess(byColumn["in-process"]) || failed;
    mScreen.Close();
    Stop(mDisplayServer);
    // The logs stay when something failed, or when asked for.
    if (!failed && std::getenv("KX_BENCH_KEEP") == nullptr)
        std::system(("rm -rf '" + mScratch + "'").c_str());
    std::printf("%d fresh processes of each; medians; cores %d,%d; load average before %s, after %s\n\n",
                mOptions.mRounds, mAppCores[0], mAppCores.size() > 1 ? mAppCores[1] : mAppCores[0],
                loadBefore.c_str(), LoadAverage().c_str());
    PrintTable(byColumn, columns);
    PrintActs(byColumn, columns);
    if (const char* keep = std::getenv("KX_BENCH_ALL_ROWS"); keep && *keep) {
        std::printf("\nall rows\n");
        for (const auto& [column, rows] : byColumn) {
            for (const auto& [key, values] : rows)
                std::printf("%-12s %-48s %10.1f  (%zu)\n", column.c_str(), key.c_str(), Median(values), values.size());
        }
    }
    return 0;
}

sOptions ParseOptions(int argc, char* argv[])
{
    sOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--warm-cache") {
            options.mWarmCache = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "bench: %s wants a value\n", option.c_str());
            std::exit(2);
        }
        const std::string value = argv[++i];
        if (option == "--rounds") {
            options.mRounds = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--build") {
            options.mBuild = value;
        } else if (option == "--app") {
            options.mApp = value;
        } else if (option == "--console") {
            options.mConsole = value;
        } else if (option == "--only") {
            options.mOnly = value;
        } else if (option == "--scenario") {
            options.mScenario = value;
        } else if (option == "--inprocess") {
            options.mInProcess = std::atoi(value.c_str());
        } else if (option == "--cores") {
            std::istringstream cores(value);
            std::string core;
            while (std::getline(cores, core, ','))
                options.mCores.push_back(std::atoi(core.c_str()));
        } else {
            std::fprintf(stderr, "bench: unknown option %s\n", option.c_str());
            std::exit(2);
        }
    }
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 3 && std::strcmp(argv[1], "--rehearse") == 0)
        return RunRehearsal(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--reference-window") == 0)
        return RunReferenceWindow(argc, argv);
    return cBench(ParseOptions(argc, argv)).Run();
}
