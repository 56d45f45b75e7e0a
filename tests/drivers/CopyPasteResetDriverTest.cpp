// Copy, paste and reset driver through the real system: the request on the wire, one request at a
// time, the answers (the console's, or offline the real responder's) as signals, and the validity tests.
#include "CopyPasteResetDriver.h"
#include "CopyPasteResetRecipient.h"
#include "DriverQmlTypes.h"
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "NVData.h"
#include "SceneManagerRecipient.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// A reply's parameter is its request's plus four: copy 15 is answered by 19, paste 16 by 20, reset
// 17 by 21. The raw numbers are written out here so that the checks on message bytes do not depend
// on the driver's own constants.
constexpr UBYTE kCopy = 15, kPaste = 16, kReset = 17;
constexpr UBYTE kCopied = 19, kPasted = 20, kWasReset = 21;
constexpr UBYTE kHPF = 7, kDCA = 13, kScene = 15;

} // namespace

// Each test gets one driver, made under the data lock, with a spy on each outcome signal. A
// request goes from the driver to the link when RunTicks runs. Its answer comes back through
// Reply, or from the offline responders once SetLocalResponder(true) is called.
class CopyPasteResetDriverTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because everything below uses its mSystem.
        ConsoleSystemFixture::SetUp();
        ASSERT_NE(InstallMessageResponders(), nullptr);
        // Connected: the console answers, here by hand.
        SetLocalResponder(false);
        // The lock is held until the end of SetUp, so the driver is built and both spies attached
        // before anything else that takes the lock can run.
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cCopyPasteResetDriver>();
        mSuccess = std::make_unique<QSignalSpy>(mDriver.get(), &cCopyPasteResetDriver::actionResponseSuccess);
        mFailure = std::make_unique<QSignalSpy>(mDriver.get(), &cCopyPasteResetDriver::actionResponseFailed);
    }
    void TearDown() override
    {
        {
            // The inner block releases the lock before the base teardown runs, and the driver is
            // gone while mSystem still exists.
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        ConsoleSystemFixture::TearDown();
    }

    // On, the offline responders stand in for the console.
    void SetLocalResponder(bool on)
    {
        // The mode is set before the notification, so whoever reacts to it finds the new mode
        // already in place.
        mSystem->SetLocalResponder(on);
        mSystem->NotifyConnectionMode();
    }

    // Anything other than kCopy or kPaste ends up as a reset, so a mistyped parameter would not be
    // noticed here.
    void Request(UBYTE param, UBYTE type, UWORD index)
    {
        switch (param) {
        case kCopy:
            mDriver->copy(type, index);
            break;
        case kPaste:
            mDriver->paste(type, index);
            break;
        default:
            mDriver->reset(type, index);
            break;
        }
    }

    // The requests that went to the console so far.
    std::vector<Bytes> Requests() const
    {
        std::vector<Bytes> requests;
        // The link gathers all messages since the last Clear, so other traffic is filtered out by
        // type and target. A test that counts requests for one step must clear the link before it.
        for (const cCMNetMessage& message : mLink->Sent())
            if (message.mType == MV_MT_PARAM && message.At(ParamMsg::kTargetDest) == DEST_COPYPASTERESET)
                requests.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return requests;
    }

    // The result is in byte 4, and non-zero means success. The type is fixed to HPF and the index
    // to 0 whatever was asked; the DCA and scene requests below still succeed with such a reply,
    // so the driver is expected to match replies by parameter alone.
    void Reply(UBYTE param, UBYTE result)
    {
        const UBYTE bytes[] = {DEST_COPYPASTERESET, DEST_COPYPASTERESET, param, kHPF, result, 0, 0};
        mConsole->SendFromConsole(cCMNetMessage(bytes, sizeof bytes, MV_MT_PARAM));
    }

    // An ASSERT in this helper ends only the helper, not the calling test, so a failure here is
    // followed by failures in the checks that rely on the scene.
    void StoreScene(UWORD slot)
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The cast gives null both when there is no recipient and when it is of another class, and
        // the next line catches either.
        auto* scenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        ASSERT_NE(scenes, nullptr);
        cNVData* scene = scenes->GetScene(slot);
        ASSERT_NE(scene, nullptr);
        *scene = *mSystem->GetNVData();
        // The assignment above overwrites the whole scene, so the valid flag has to be set after
        // it.
        scene->SetValid(true);
    }

    std::unique_ptr<cCopyPasteResetDriver> mDriver;
    // Counts add up over the whole test unless a spy is cleared, so later checks in a test expect
    // running totals.
    std::unique_ptr<QSignalSpy> mSuccess;
    std::unique_ptr<QSignalSpy> mFailure;
};

TEST_F(CopyPasteResetDriverTest, EachRequestGoesOutAtTheNextTickAsOneMessage)
{
    const struct {
        UBYTE param;
        UBYTE reply;
        UBYTE type;
        UWORD index;
    } cases[] = {
        {kCopy, kCopied, kHPF, 0x1234},
        {kPaste, kPasted, kDCA, 7},
        {kReset, kWasReset, kScene, 299},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.param));
        // Without this the previous case's message would still be in the list and the comparison
        // for a single message would fail.
        mLink->Clear();
        Request(c.param, c.type, c.index);
        EXPECT_TRUE(Requests().empty()) << "nothing is sent before the tick";
        mConsole->RunTicks();
        // The index travels low byte first: 0x1234 becomes 0x34, 0x12, and 299 (0x012B) becomes
        // 0x2B, 0x01. Byte 4, the result in a reply, is 0 in a request.
        const Bytes expected = {DEST_COPYPASTERESET,   DEST_COPYPASTERESET, c.param, c.type, 0,
                                UBYTE(c.index & 0xFF), UBYTE(c.index >> 8)};
        EXPECT_EQ(Requests(), std::vector<Bytes>{expected});
        // A second tick, with the reply still outstanding, shows that a waiting request is not
        // sent again.
        mConsole->RunTicks();
        EXPECT_EQ(Requests().size(), 1u) << "one tick per request";
        // The reply also ends the wait. Without it the driver would refuse the next case's
        // request.
        Reply(c.reply, 1);
    }
    EXPECT_EQ(mSuccess->count(), 3);
}

// Every row brings the driver to idle or waiting, applies one event, and checks the wire, the log
// and both signals. A last probe then shows which state it was left in. A reply of the wrong kind
// gives neither success nor failure, but it does end the wait.
TEST_F(CopyPasteResetDriverTest, StateTable)
{
    enum class eEvent { Request, Reply, Clear };
    constexpr UBYTE kIdle = 0;
    const struct {
        const char* name;
        UBYTE pending; // the request waiting before the event, or kIdle
        eEvent event;
        UBYTE param; // the request or reply parameter of the event
        UBYTE result;
        // Null means that nothing at all may be logged, since the captured lines are compared as a
        // whole list.
        const char* log;
        int successes;
        int failures;
        bool waitingAfter;
    } rows[] = {
        {"idle, copy", kIdle, eEvent::Request, kCopy, 0, nullptr, 0, 0, true},
        {"idle, paste", kIdle, eEvent::Request, kPaste, 0, nullptr, 0, 0, true},
        {"idle, reset", kIdle, eEvent::Request, kReset, 0, nullptr, 0, 0, true},
        {"waiting, copy", kCopy, eEvent::Request, kCopy, 0,
         "copy called before response from host from previous action.", 0, 0, true},
        {"waiting, paste", kCopy, eEvent::Request, kPaste, 0,
         "Paste called before response from host from previous action.", 0, 0, true},
        {"waiting, reset", kPaste, eEvent::Request, kReset, 0,
         "Reset called before response from host from previous action.", 0, 0, true},
        {"waiting, expected reply, success", kCopy, eEvent::Reply, kCopied, 1, nullptr, 1, 0, false},
        {"waiting, expected reply, any non-zero result", kReset, eEvent::Reply, kWasReset, 2, nullptr, 1, 0, false},
        {"waiting, expected reply, failure", kPaste, eEvent::Reply, kPasted, 0, nullptr, 0, 1, false},
        {"waiting, another reply", kCopy, eEvent::Reply, kPasted, 1,
         "Unexpected response from desk got: 20, but expected 19", 0, 0, false},
        {"idle, reply", kIdle, eEvent::Reply, kWasReset, 1, "Received unsolicited response (21) from desk", 0, 0,
         false},
        {"waiting, new connection", kPaste, eEvent::Clear, 0, 0, nullptr, 0, 0, false},
        {"idle, new connection", kIdle, eEvent::Clear, 0, 0, nullptr, 0, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The probe at the end of the previous row leaves a request waiting, so each row has to
        // start by dropping it.
        mDriver->ClearPendingRequest();
        if (row.pending != kIdle)
            Request(row.pending, kHPF, 1);
        // The preparing request is sent now and then cleared from the link, so that only what the
        // event itself causes is counted below.
        mConsole->RunTicks();
        mLink->Clear();
        mSuccess->clear();
        mFailure->clear();
        // Created after the preparation, so that only lines from the event are compared.
        LogCapture log;

        switch (row.event) {
        case eEvent::Request:
            Request(row.param, kHPF, 2);
            break;
        case eEvent::Reply:
            Reply(row.param, row.result);
            break;
        case eEvent::Clear:
            mDriver->ClearPendingRequest();
            break;
        }
        mConsole->RunTicks();

        // A request made while another waits is logged and dropped. "waiting, copy" therefore
        // expects no message after the tick, while "idle, copy" expects one.
        const bool refused = row.event == eEvent::Request && row.pending != kIdle;
        EXPECT_EQ(Requests().size(), row.event == eEvent::Request && !refused ? 1u : 0u);
        EXPECT_EQ(log.Texts(), row.log ? QStringList{row.log} : QStringList{});
        EXPECT_EQ(mSuccess->count(), row.successes);
        EXPECT_EQ(mFailure->count(), row.failures);

        // Whether the driver still waits shows in the next request: sent at once, or refused.
        mLink->Clear();
        // In the waiting rows this reset is refused and logs a line of its own, which is why the
        // log was compared before this point.
        mDriver->reset(kHPF, 3);
        mConsole->RunTicks();
        EXPECT_EQ(Requests().size(), row.waitingAfter ? 0u : 1u);
    }
}

// The real responder answers within the tick, so each step is a call, one RunTicks and a look at
// the counts. Paste is offered only after a successful copy of the same type, and any later
// failure, of a paste or of a copy, withdraws it.
TEST_F(CopyPasteResetDriverTest, OfflineTheResponderAnswersAndAFailureForgetsTheCopy)
{
    SetLocalResponder(true);
    mDriver->copy(kDCA, 2);
    mConsole->RunTicks();
    EXPECT_EQ(mSuccess->count(), 1);
    EXPECT_EQ(mFailure->count(), 0);
    EXPECT_TRUE(mDriver->pasteValid(kDCA, 5)) << "asks the recipient with the copied type and index";
    EXPECT_FALSE(mDriver->pasteValid(kHPF, 5)) << "a DCA assignment is no high-pass filter";

    // A paste the console refuses: the console's buffer is no longer trusted.
    mDriver->paste(kDCA, 200);
    // The success count stays at 1 from the copy, and the paste to DCA 5 that was available a
    // moment ago is now refused.
    mConsole->RunTicks();
    EXPECT_EQ(mSuccess->count(), 1);
    EXPECT_EQ(mFailure->count(), 1);
    EXPECT_FALSE(mDriver->pasteValid(kDCA, 5));

    // A fresh successful copy makes paste available again, so the refusal at the end can only come
    // from the failed copy that follows.
    mDriver->copy(kDCA, 2);
    mConsole->RunTicks();
    ASSERT_TRUE(mDriver->pasteValid(kDCA, 5));
    mDriver->copy(kDCA, 200); // no such DCA: the copy fails
    mConsole->RunTicks();
    EXPECT_EQ(mFailure->count(), 2);
    EXPECT_FALSE(mDriver->pasteValid(kDCA, 5));
}

// Scenes are judged by their slot: 4 is stored and valid, while 5, 299 and 300 are not. The other
// types listed take any index given, up to 65535.
TEST_F(CopyPasteResetDriverTest, ValidityTests)
{
    StoreScene(4);
    const struct {
        UBYTE type;
        UWORD index;
        bool valid;
    } cases[] = {
        {kScene, 4, true}, {kScene, 5, false}, {kScene, 299, false}, {kScene, 300, false},
        {kHPF, 0, true},   {kHPF, 300, true},  {kHPF, 65535, true},  {kDCA, 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.index);
        EXPECT_EQ(mDriver->copyValid(c.type, c.index), c.valid);
        EXPECT_EQ(mDriver->resetValid(c.type, c.index), c.valid);
    }
    EXPECT_FALSE(mDriver->pasteValid(kHPF, 0)) << "nothing copied yet";

    // While a request waits, nothing is available and the awaited reply is named.
    const struct {
        UBYTE request;
        const char* log;
    } waits[] = {{kCopy, "Expected Response Not Yet Received. 19"},
                 {kPaste, "Expected Response Not Yet Received. 20"},
                 {kReset, "Expected Response Not Yet Received. 21"}};
    for (const auto& wait : waits) {
        SCOPED_TRACE(int(wait.request));
        mDriver->ClearPendingRequest();
        // No tick follows, so the request has not been sent yet. The driver counts as waiting from
        // the call on, not from the sending.
        Request(wait.request, kHPF, 1);
        LogCapture log;
        EXPECT_FALSE(mDriver->copyValid(kHPF, 1));
        // Scene 4 was resettable above, so this refusal comes from the waiting request and not
        // from the slot.
        EXPECT_FALSE(mDriver->resetValid(kScene, 4));
        EXPECT_FALSE(mDriver->pasteValid(kHPF, 1));
        // Each of the three questions logs its own line, hence the same text three times.
        EXPECT_EQ(log.Texts(), QStringList(3, wait.log));
    }
}

TEST_F(CopyPasteResetDriverTest, QmlReadsTheKindsThroughTheDriverTypeCallsItAndCannotCreateIt)
{
    // The types must be registered before the component is compiled, or its import would fail.
    RegisterDriverQmlTypes();
    QQmlEngine engine;
    // Set before create(), because the bindings that use "cpr" are evaluated during creation. The
    // driver belongs to the fixture and outlives this local engine.
    engine.rootContext()->setContextProperty(QStringLiteral("cpr"), mDriver.get());
    QQmlComponent screen(&engine);
    screen.setData("import QtQml\nimport VODaz 1.0\nQtObject {\n"
                   "  property int count: CopyPasteResetDriver.NUMBER_OF_CPR_TYPES\n"
                   "  property bool sceneValid: cpr.copyValid(CopyPasteResetDriver.CPR_TYPE_SCENE, 300)\n"
                   "  property bool hpfValid: cpr.copyValid(CopyPasteResetDriver.CPR_TYPE_HPF, 300)\n"
                   "  Component.onCompleted: cpr.copy(CopyPasteResetDriver.CPR_TYPE_HPF, 300)\n}",
                   QUrl());
    // The two validity bindings are evaluated before Component.onCompleted starts the copy. The
    // other way round, the waiting copy would make hpfValid false.
    std::unique_ptr<QObject> object(screen.create());
    ASSERT_NE(object, nullptr) << screen.errorString().toStdString();
    EXPECT_EQ(object->property("count").toInt(), 17);
    EXPECT_FALSE(object->property("sceneValid").toBool());
    EXPECT_TRUE(object->property("hpfValid").toBool());
    mConsole->RunTicks();
    // Index 300 is 0x012C, so it goes out as 0x2C, 0x01.
    const Bytes expected = {DEST_COPYPASTERESET, DEST_COPYPASTERESET, kCopy, kHPF, 0, 0x2C, 0x01};
    EXPECT_EQ(Requests(), std::vector<Bytes>{expected});

    const struct {
        const char* type;
        const char* reason;
    } uncreatable[] = {
        {"CopyPasteResetDriver", "Cannot instantiate CopyPasteResetDriver objects from qml"},
        {"QtPaflSoftKeyLedDriver", "Cannot instantiate QtPaflSoftKeyLedDriver objects from qml"},
        {"QtDiagnosticsDriver", "This type should not be used directly in qml"},
    };
    for (const auto& u : uncreatable) {
        SCOPED_TRACE(u.type);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import VODaz 1.0\n%1 {}").arg(QLatin1String(u.type)).toUtf8(), QUrl());
        std::unique_ptr<QObject> made(component.create());
        EXPECT_EQ(made, nullptr);
        // Must stop here on an empty list, because first() below needs at least one error.
        ASSERT_FALSE(component.errors().isEmpty());
        EXPECT_EQ(component.errors().first().description(), QLatin1String(u.reason));
    }
}
