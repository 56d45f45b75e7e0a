// A show push and a show pull end to end: the application's client connection talks to the test console
// on loopback, which plays the console's show manager with real short and long frames; its replies pass
// the application's receive framing, message ring, system-call thread and show-manager recipient.
#include "ConnectionFixture.h"
#include "FileIO.h"
#include "InformProbe.h"
#include "SceneManager.h"
#include "ShowManager.h"
#include "ShowSyncFixture.h"
#include "SyncManager.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ShowSync;
using namespace ShowSyncTesting;

namespace {

// Builds the expected wire frames, starts a session with a scripted console, and compares what the
// sync sends and stores with exact bytes. SetUp maps each request key to a canned reply, connects,
// fills in the session state and only then starts the threads. Each test prepares local or console
// content, lets Run drive a sync manager until completion is seen, and then reads the recorded
// traffic through Frames. State shared with the threads is touched under the system's data lock,
// which is released before a sync runs.
constexpr int kSyncWaitMs = 30000;

// Lays out destination twice, the parameter, then four index bytes, low byte first. Index 299
// (0x012B) as index16 gives 2B 01 00 00. A nonzero index32 overwrites all four bytes, so pass only
// one of the two; zero leaves the bytes zero.
QByteArray Params7(quint8 param, quint16 index16 = 0, quint32 index32 = 0)
{
    QByteArray bytes = WireBytes({kDest, kDest, param, 0, 0, 0, 0});
    if (index16) {
        bytes[3] = char(index16 & 0xFF);
        bytes[4] = char(index16 >> 8);
    }
    for (int i = 0; index32 && i < 4; ++i)
        bytes[3 + i] = char((index32 >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray Short(quint8 param, quint16 index16 = 0, quint32 index32 = 0)
{
    return ShortFrame(Params7(param, index16, index32));
}

// The seven parameter bytes precede the image and count towards the frame's length field.
QByteArray Long(quint8 param, quint16 index, const QByteArray& image)
{
    return LongFrame(8, Params7(param, index) + image);
}

} // namespace

class ShowSyncWireTest : public ConnectionFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function, so HasFailure has
        // to stop this one as well.
        ConnectionFixture::SetUp();
        if (HasFailure())
            return;
        mPulledScene = SceneImage("From Console");
        mPulledLibrary = LibraryImage("Console Lib");
        cNVData state;
        state.InitialiseEmptyRecord();
        state.SerialiseScene();
        // CopyImage gets a bare pointer, so the array must already have the full image size.
        mPulledState = QByteArray(qsizetype(NVImage::kImageSize), char(0));
        state.CopyImage(reinterpret_cast<UBYTE*>(mPulledState.data()));
        // The console's show manager: ready at once, acknowledges every request and the end.
        const QHash<quint32, QByteArray> replies{
            {ConsoleRequest::Pull(kDest, 14), Short(13)},
            {ConsoleRequest::Pull(kDest, 31), Short(32)},
            {ConsoleRequest::LongParam(kDest, 19), Short(20)},
            {ConsoleRequest::LongParam(kDest, 21), Short(22)},
            {ConsoleRequest::LongParam(kDest, 23), Short(24)},
            {ConsoleRequest::Pull(kDest, 25), Long(26, 0, mPulledState)},
            {ConsoleRequest::Pull(kDest, 27), Long(28, 0, mPulledScene)},
            {ConsoleRequest::Pull(kDest, 29), Long(30, 0, mPulledLibrary)},
        };
        ASSERT_TRUE(StartConsole(replies));
        // The spy must exist before the connection starts, or an early signal would be missed.
        QSignalSpy connected(mNet, &cNetworkConnection::SocketConnected);
        ASSERT_TRUE(mNet->StartConnection("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !connected.isEmpty(); }, kWaitMs));
        ASSERT_TRUE(connected.last().at(0).toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return mFake->AnnouncedPort() != 0; }, kWaitMs));
        {
            QMutexLocker lock(&mSystem->DataLock());
            mSystem->SetLocalResponder(false); // the console's sync session
            mSystem->SetSyncSession(true);
            mSystem->NotifyConnectionMode();
            // The 12 set here is the id the pull test expects back in its offline hook.
            mSystem->SetBoxInfo(12, 1, 0, 0, 0, 0);
        }
        StartThreads();
    }
    void TearDown() override
    {
        // The show manager was given a raw pointer to the scene manager, so it has to go first.
        // Both are null in the push test, where reset does nothing. TearDown also runs after a
        // failed SetUp, hence the check on mNet.
        mShows.reset();
        mScenes.reset();
        if (mNet)
            mNet->UninitialiseLostComms();
        ConnectionFixture::TearDown();
    }

    // The frames of the session without the port announcement, the leading sync requests as one.
    QList<QByteArray> Frames() const
    {
        QList<QByteArray> frames = mFake->Requests();
        frames.removeIf(
            [](const QByteArray& frame) { return ConsoleRequest::KeyOf(frame) == ConsoleRequest::Long(0); });
        // Repeated opening requests vary in number, so 14, 14, 14, 15 becomes 14, 15. The size
        // check keeps frames[1] in range, and later repeats stay visible.
        while (frames.size() > 1 && frames[0] == Short(14) && frames[1] == Short(14))
            frames.removeFirst();
        return frames;
    }

    // Runs the operation until its complete flag has been seen true.
    bool Run(cSyncManager* sync, bool push)
    {
        bool complete = false;
        // Latches the flag, because completion drops back to false once the sync has finished and
        // a plain poll could miss it.
        auto watch = [&] { complete = complete || (push ? sync->isPushComplete() : sync->isPullComplete()); };
        // As context object, guard runs the callbacks in this thread and disconnects them when it
        // is destroyed. It is declared after the locals that watch captures by reference, so it
        // goes before them, even on a timeout.
        QObject guard;
        QObject::connect(sync, &cSyncManager::isPushCompleteChanged, &guard, watch);
        QObject::connect(sync, &cSyncManager::isPullCompleteChanged, &guard, watch);
        // Must follow the connections, so that no change is missed. With 0 and 300 as the last
        // arguments, slot 299 is still pushed.
        sync->setSyncOperation(true, true, true, push, 0, 300);
        return QTest::qWaitFor([&] { return complete; }, kSyncWaitMs);
    }

    QByteArray mPulledScene;
    QByteArray mPulledLibrary;
    QByteArray mPulledState;
    std::unique_ptr<cSceneManager> mScenes;
    std::unique_ptr<cShowManager> mShows;
};

// Uses scattered slots, including 0 and 299, to show that only filled ones are sent, in ascending
// order, each with its own index.
TEST_F(ShowSyncWireTest, APushOfEverythingOnTheWire)
{
    StoreLocalScenes(mSystem, {0, 7, 299});
    StoreLocalLibraries(mSystem, {2, 511});
    QByteArray scenes[3];
    QByteArray libraries[2];
    {
        // The expected images are copied before the sync starts. The i++ inside each copy call
        // moves on to the next buffer only after the current one has been allocated.
        QMutexLocker lock(&mSystem->DataLock());
        int i = 0;
        for (int index : {0, 7, 299}) {
            scenes[i] = QByteArray(qsizetype(NVImage::kImageSize), char(0));
            Scenes(mSystem)->GetScene(std::size_t(index))->CopyImage(reinterpret_cast<UBYTE*>(scenes[i++].data()));
        }
        i = 0;
        for (int index : {2, 511}) {
            libraries[i] = QByteArray(qsizetype(LibImage::kImageSize), char(0));
            Libraries(mSystem)
                ->GetUserLibrary(std::size_t(index))
                ->CopyImage(reinterpret_cast<UBYTE*>(libraries[i++].data()));
        }
    }
    cSyncManager sync(nullptr, nullptr);
    QSignalSpy files(&sync, &cSyncManager::currentFileChanged);
    ASSERT_TRUE(Run(&sync, true));

    const QList<QByteArray> frames = Frames();
    // Fatal on purpose, since the checks below index up to frames[10].
    ASSERT_EQ(frames.size(), 11);
    EXPECT_EQ(frames[0], Short(14));
    EXPECT_EQ(frames[1], Short(15));
    EXPECT_EQ(frames[2], Short(17));
    EXPECT_EQ(frames[3], Long(21, 0, scenes[0]));
    EXPECT_EQ(frames[4], Long(21, 7, scenes[1]));
    EXPECT_EQ(frames[5], Long(21, 299, scenes[2]));
    // The four bytes after 7F 08 are the length, low byte first: 0x00020007 is 131079, seven
    // parameter bytes plus a 131072-byte image. The library header below gives 0x0807, or 2055,
    // which is 7 + 2048.
    EXPECT_EQ(frames[3].left(6), WireBytes({0x7F, 0x08, 0x07, 0x00, 0x02, 0x00}));
    // For parameter 19 only the header, parameter and total size are checked, not the image
    // content.
    EXPECT_EQ(frames[6].left(9), WireBytes({0x7F, 0x08, 0x07, 0x00, 0x02, 0x00, 5, 5, 19}));
    EXPECT_EQ(frames[6].size(), 6 + 131079);
    EXPECT_EQ(frames[7], Short(18));
    EXPECT_EQ(frames[8], Long(23, 2, libraries[0]));
    EXPECT_EQ(frames[8].left(6), WireBytes({0x7F, 0x08, 0x07, 0x08, 0x00, 0x00}));
    EXPECT_EQ(frames[9], Long(23, 511, libraries[1]));
    EXPECT_EQ(frames[10], Short(31));
    EXPECT_EQ(sync.sceneProgress(), 1.0f);
    EXPECT_EQ(sync.nvProgress(), 1.0f);
    EXPECT_EQ(sync.currentProgress(), 1.0f);
    EXPECT_TRUE(sync.failedFileSummary().isEmpty());
    // Three scenes and two libraries make at least five changes.
    EXPECT_GE(files.count(), 5) << "each scene and library is named";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sync.isSyncing() && !sync.isPushComplete(); }, kWaitMs));
}

TEST_F(ShowSyncWireTest, APullOfEverythingIsStoredAnnouncedAndArchived)
{
    MarkConsoleScenes(mSystem, {0, 1, 2});
    mConsole->SendFromConsole(LibraryCatalogue({4, 9}));
    StoreLocalScenes(mSystem, {150}); // the console does not hold it
    int offlineBoxId = -1;
    mScenes = std::make_unique<cSceneManager>(nullptr, nullptr);
    mShows = std::make_unique<cShowManager>(
        mScenes.get(), nullptr, nullptr,
        cShowManager::sShellHooks{nullptr, [&](int id) { offlineBoxId = id; }, nullptr, nullptr});
    cSyncManager* sync = mShows->syncManager();
    ASSERT_NE(sync, nullptr);
    std::unique_ptr<InformProbe> notices;
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The probe has to be in place before the sync runs, so that it can count the
        // announcement.
        notices = std::make_unique<InformProbe>(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    }
    ASSERT_TRUE(Run(sync, false));

    // Scene indices travel as 16-bit values and library indices as 32-bit ones, hence the third
    // argument for 4 and 9. Scenes come first, then parameter 25, then the libraries listed in the
    // catalogue.
    const QList<QByteArray> expected{Short(14), Short(16),       Short(27, 0),    Short(27, 1), Short(27, 2),
                                     Short(25), Short(29, 0, 4), Short(29, 0, 9), Short(31)};
    EXPECT_EQ(Frames(), expected);
    {
        QMutexLocker lock(&mSystem->DataLock());
        for (std::size_t index : {0u, 1u, 2u}) {
            EXPECT_TRUE(Scenes(mSystem)->GetScene(index)->IsValid()) << index;
            EXPECT_EQ(Scenes(mSystem)->GetScene(index)->GetSceneName(), "From Console");
        }
        EXPECT_FALSE(Scenes(mSystem)->GetScene(150)->IsValid()) << "the pull empties the local slots first";
        EXPECT_TRUE(Libraries(mSystem)->GetUserLibrary(4)->IsValid());
        EXPECT_TRUE(Libraries(mSystem)->GetUserLibrary(9)->IsValid());
        EXPECT_EQ(Libraries(mSystem)->GetUserLibrary(9)->GetName(), "Console Lib");
    }
    EXPECT_EQ(sync->libProgress(), 1.0f);
    EXPECT_TRUE(sync->failedFileSummary().isEmpty());
    EXPECT_EQ(offlineBoxId, 12);
    EXPECT_TRUE(QFileInfo::exists(cFileIO::CurrentShowPath() + QStringLiteral("/NVDATA.DAT")));
    // Slot 2 is the last scene pulled, so its file shows that archiving got beyond the first
    // scene.
    EXPECT_TRUE(QFileInfo::exists(cFileIO::CurrentShowPath() + QStringLiteral("/SCENE002.DAT")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices->Count() > 0; }, kWaitMs)) << "the show update is announced";
    // The probe is destroyed under the data lock, as it was created, so the reset is explicit
    // instead of being left to the end of the scope, where the lock would be released first.
    QMutexLocker lock(&mSystem->DataLock());
    notices.reset();
}
