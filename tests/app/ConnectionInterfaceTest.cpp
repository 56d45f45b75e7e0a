// The connection interface on the application's real console system: its process-wide instance, the
// versions it derives from the box information, the users' hash halves and its ordered tear-down.
#include "Application.h"
#include "BoxInfo.h"
#include "ChannelManager.h"
#include "CMNet2System.h"
#include "ConnectionInterfaceFixture.h"
#include "ConnectionInterfaceStateMachine.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "ConnectionInterface.h"
#include "CopyPasteResetDriver.h"
#include "CreateConsoleSystem.h"
#include "EditorSettings.h"
#include "FileIO.h"
#include "IndicatorManager.h"
#include "Library.h"
#include "LibraryManager.h"
#include "LogCapture.h"
#include "MenuManager.h"
#include "MenuModel.h"
#include "MessageTypes.h"
#include "MeteringDriver.h"
#include "MixChannel.h"
#include "MixerConfigManager.h"
#include "NVData.h"
#include "NetworkConnection.h"
#include "ParamDriver.h"
#include "PersistentLocalSettings.h"
#include "PrivateNetwork.h"
#include "ProcessingType.h"
#include "QQmlObjectListModel.h"
#include "QtAmmManager.h"
#include "QtGlobalFlashTimer.h"
#include "QtLayerManager.h"
#include "QtMidiManager.h"
#include "QtPaflSoftKeyLedDriver.h"
#include "QtSceneFilterDriverBase.h"
#include "QtSceneFilterManager.h"
#include "SceneFilterDriverHolder.h"
#include "QtWorkingFSManager.h"
#include "RTACoreDriver.h"
#include "RTAManager.h"
#include "RegistryDest.h"
#include "RtaMeterDriver.h"
#include "SceneManager.h"
#include "SelectionManager.h"
#include "ShowManager.h"
#include "SoftKeyManager.h"
#include "SoftRotaryManager.h"
#include "UserPermissionsRecipient.h"

#include <QMutexLocker>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Records, when the owner announces a change of the named property, whether it already reads null.
template <class T>
void WatchRelease(T* owner, void (T::*changed)(), const char* name, std::vector<std::string>& seen)
{
    // The property is read at the moment of the signal, so the entry says "null" only if the owner
    // cleared its pointer before announcing. The order of entries in seen is the order of release;
    // seen must outlive the owner, as the lambda holds it by reference.
    QObject::connect(owner, changed, [owner, name, &seen] {
        seen.push_back(std::string(name) + (owner->property(name).template value<QObject*>() ? " set" : " null"));
    });
}

class ConnectionInterfaceTest : public ConnectionInterfaceFixture
{
protected:
    // Through the machine's own transitions, as a finished handshake takes it there.
    static bool Connect(cConnectionStatus* status)
    {
        // A state machine reacts to its transitions' signals only while it runs, so signals
        // emitted before its start would be lost and the final wait would time out.
        if (!WaitRunning(status))
            return false;
        emit status->StateMachine()->StartConnectToUnitSignal();
        emit status->StateMachine()->UnitConnectedSignal();
        emit status->StateMachine()->DataSyncCompleteSignal();
        return QTest::qWaitFor([&] { return status->currentState() == Machine::ConnectedState; }, kWaitMs);
    }

    // The console's users sync reply with these hashes, as the user objects receive it.
    void SendHashes(const std::vector<std::pair<int, std::uint32_t>>& hashes)
    {
        // The default users are the base and only the given hashes are replaced. The id indexes
        // the block's array directly, with no range check, so callers pass ids that have a user.
        sUsersBlock block = cUserPermissionsRecipient::BuildDefaultUsers();
        for (const auto& [user, hash] : hashes)
            block.mUsers[user].mPasswordHash = hash;
        cCMNetMessage reply(UsersWire::kBlockSize, MV_MT_USERS_SYNC_REPLY);
        reply.SetLongFrame(true);
        WriteUsersBlock(block, reply.GetData());
        // The data lock is held while the reply is handed to the system, as that updates state
        // other threads may read.
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SendLocalMessage(reply, nullptr);
    }
};

} // namespace

TEST(ConnectionInterfaceInstanceTest, NoInstanceBeforeTheFirstQmlUse)
{
    // This test uses no fixture, because the fixture's set-up already creates the interface.
    // Asking too early gives null and one log line, and must not create an instance.
    LogCapture log;
    EXPECT_EQ(cConnectionInterfaceBase::Instance(), nullptr);
    EXPECT_EQ(log.Count("Instance No Instance available"), 1);
}

TEST(ConnectionInterfaceInstanceTest, BundledFirmwareIsNewerThanOlderConsoles)
{
    struct sCase {
        std::uint64_t H;
        UBYTE F;
        UBYTE M;
        std::uint64_t R;
        bool mNewer;
    };
    // The numbers are compared from the left, and a later one counts only when those before it are
    // equal. So 1.9.9 r99999 is older than 2.0.3 r7040 despite its high revision, while 2.0.4 r0
    // is newer. An equal version, 2.0.3 r7040, does not count as older.
    const sCase cases[] = {{0, 0, 0, 0, true},    {1, 9, 9, 99999, true}, {2, 0, 2, 99999, true}, {2, 0, 3, 1234, true},
                           {2, 0, 3, 7039, true}, {2, 0, 3, 7040, false}, {2, 0, 3, 7041, false}, {2, 0, 4, 0, false},
                           {2, 1, 0, 0, false},   {3, 0, 0, 0, false}};
    // The casts in the failure text matter: a UBYTE streamed as it is would print as a character.
    for (const sCase& c : cases)
        EXPECT_EQ(cConnectionInterface::BundledVersionNewer(c.H, c.F, c.M, c.R), c.mNewer)
            << c.H << "." << int(c.F) << "." << int(c.M) << " r" << c.R;
}

TEST_F(ConnectionInterfaceTest, OneInstancePerProcess)
{
    EXPECT_EQ(cConnectionInterfaceBase::Instance(), mInterface.get());
    // A second request from QML returns the object the fixture already owns, not a second one.
    EXPECT_EQ(cConnectionInterface::QmlInstance(nullptr, nullptr), mInterface.get());
    EXPECT_EQ(mInterface->property("versionString").toString(), QStringLiteral("V2.0.3"));
    EXPECT_EQ(mInterface->property("revisionNumber").toString(), QStringLiteral("98223"));
    // The bundled firmware is the turning point of the comparison cases above; a new bundle
    // changes both places.
    EXPECT_EQ(mInterface->property("bundleVersionString").toString(), QStringLiteral("V2.0.3 r7040"));
    EXPECT_TRUE(mInterface->property("debugText").toString().isEmpty());
    EXPECT_NE(mInterface->unitsHelper(), nullptr);
    EXPECT_NE(mInterface->diagnostics(), nullptr);
    EXPECT_NE(mInterface->copyPasteResetDriver(), nullptr);
    QObject* update = mInterface->property("otaUpdateDriver").value<QObject*>();
    ASSERT_NE(update, nullptr);
    // A fresh driver stands at state 0 with no progress, as no update has been started.
    EXPECT_EQ(update->property("otaState").toInt(), 0);
    EXPECT_EQ(update->property("progress").toInt(), 0);
}

TEST_F(ConnectionInterfaceTest, TheFileStorageObjectIsAChildOfTheInterface)
{
    cFileIO* fileIO = mInterface->fileIO();
    ASSERT_NE(fileIO, nullptr);
    // As a child, the object is deleted with the interface through the object tree. The property
    // and the getter must give the same pointer, since QML reaches it by the property.
    EXPECT_EQ(fileIO->parent(), mInterface.get());
    EXPECT_EQ(mInterface->property("fileIO").value<cFileIO*>(), fileIO);
}

TEST_F(ConnectionInterfaceTest, TheShowManagerArchivesBeforeAnOfflineModelChange)
{
    cQtWorkingFSManager* folder = mInterface->workingFSManager();
    cShowManager* shows = mInterface->showManager();
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(shows, nullptr);
    EXPECT_EQ(mInterface->property("workingFSManager").value<cQtWorkingFSManager*>(), folder);
    EXPECT_EQ(mInterface->property("showManager").value<cShowManager*>(), shows);
    EXPECT_EQ(mInterface->sceneManager()->storageSceneMenuModel()->items()->count(), 0);

    const QString archive = cFileIO::CurrentShowPath() + QStringLiteral("/NVDATA.DAT");
    // A file left from earlier work would satisfy the existence check below without any archiving,
    // so it goes first.
    QFile::remove(archive);
    // The default show type follows the offline model: box 11 gives index 0 here, and box 12 gives
    // index 1 after the change.
    cPersistentLocalSettings::Instance()->setOfflineBoxID(11);
    EXPECT_EQ(shows->defaultShowTypes()->currentIndex(), 0);
    cEditorSettings editor;
    cMenuModel* models = editor.offlineBoxIdMenuModel();
    // The entry is looked up by its value, so the test does not depend on the menu's order.
    // Choosing it is not yet the change; that comes with the apply call, which must leave the old
    // state archived.
    models->setCurrentIndex(models->indexForValue(12));
    editor.applyPendingOfflineBoxId();
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_EQ(cPersistentLocalSettings::Instance()->offlineBoxID(), 12);
    EXPECT_EQ(shows->defaultShowTypes()->currentIndex(), 1);
}

TEST_F(ConnectionInterfaceTest, OfflineWorkLoadsTheCurrentShowsLibraries)
{
    cLibraryManager* libraries = mInterface->libraryManager();
    ASSERT_NE(libraries, nullptr);
    EXPECT_EQ(mInterface->property("libraryManager").value<cLibraryManager*>(), libraries);
    EXPECT_GT(libraries->ModelForLibraryType(LIB_PEQ, false)->items()->count(), 0);

    const QString current = cFileIO::CurrentShowPath();
    // Archiving writes the show's state file, and the assertion below proves the folder is there
    // before a library file is put beside it.
    mInterface->showManager()->archiveCurrentState();
    ASSERT_TRUE(QFile::exists(current + QStringLiteral("/NVDATA.DAT")));
    sLibrary record;
    // The record is zeroed first, so the fields not set here are defined and the short name is
    // followed by zeros.
    std::memset(&record, 0, sizeof record);
    record.mHeader.mFields.mType = LIB_GATE;
    std::strncpy(record.mHeader.mFields.mName, "Kick", LibImage::kNameLength);
    QByteArray image(qsizetype(LibImage::kImageSize), char(0));
    cLibrary(record).CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    // The number in the file name becomes the library's value in the menu: LIB005.DAT is read back
    // as value 5 below, with the name "Kick" from its header.
    ASSERT_EQ(cFileIO::SaveToFile(image, current + QStringLiteral("/LIB005.DAT")), 0);

    // The signal stands in for a finished offline connection. The list is checked straight after
    // it, so the load has to happen within the signal and not in a later event.
    emit mInterface->connectionManager()->offlineModeConnectedSignal();
    ASSERT_EQ(libraries->userLibModel()->items()->count(), 1);
    EXPECT_EQ(libraries->userLibModel()->ItemAt(0)->buttonText(), QStringLiteral("Kick"));
    EXPECT_EQ(libraries->userLibModel()->ItemAt(0)->value(), 5);
    // Clears both the list in memory and the file, so no user library stays behind in the current
    // show.
    libraries->ClearAllUserLibraries();
    QFile::remove(current + QStringLiteral("/LIB005.DAT"));
}

TEST_F(ConnectionInterfaceTest, VersionsFollowTheConsoleBoxInformation)
{
    struct sCase {
        int mBoxId;
        std::uint64_t H;
        UBYTE F;
        UBYTE M;
        std::uint64_t R;
        const char* mText;
        bool mKxPlus;
        bool mNewer;
    };
    // No console yet, the offline session's model, a console running the carried firmware, older ones.
    // Newer firmware is there only where an image for the model is: this program has box 11's alone.
    const sCase cases[] = {{13, 0, 0, 0, 0, "0.0.0 r0", false, false},
                           {12, 2, 0, 3, 1234, "2.0.3 r1234", true, false},
                           {11, 2, 0, 3, 7040, "2.0.3 r7040", true, false},
                           {11, 2, 0, 3, 1234, "2.0.3 r1234", true, true},
                           {2, 1, 6, 0, 6990, "1.6.0 r6990", false, false}};
    // Counts the announcements: five rows, five calls, five signals. The first row is announced
    // too, although its version is all zeros.
    QSignalSpy changed(mInterface.get(), &cConnectionInterfaceBase::boxInfoChanged);
    for (const sCase& c : cases) {
        // The second and fourth rows carry the same version, 2.0.3 r1234, but differ in the box:
        // 12 reports no newer firmware, 11 does. That shows the model is tested as well as the
        // version.
        mSystem->SetBoxInfo(c.mBoxId, c.H, c.F, c.M, c.R, 0);
        EXPECT_EQ(mInterface->boxVersionAndRevision(), QString::fromLatin1(c.mText));
        EXPECT_EQ(mInterface->property("kxPlus").toBool(), c.mKxPlus) << c.mText;
        EXPECT_EQ(mInterface->property("bundledVersionNewer").toBool(), c.mNewer) << c.mText;
        EXPECT_EQ(mInterface->boxID(), c.mBoxId) << c.mText;
    }
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(ConnectionInterfaceTest, BandStatesAreTheHalvesOfTheStoredHash)
{
    // The hash is cut into two 16-bit halves. 0xABCD1234 gives the GEQ state 0x1234 from the low
    // half and the PEQ state 0xABCD from the high half; 0x0000FFFF gives 0xFFFF and 0.
    SendHashes({{3, 0xABCD1234u}, {10, 0x0000FFFFu}});
    // Delivers whatever the reply posted to objects on this thread, so the values read next are
    // the new ones.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(mInterface->getGEQBandState(3), 0x1234);
    EXPECT_EQ(mInterface->getPEQBandState(3), 0xABCD);
    EXPECT_EQ(mInterface->getGEQBandState(10), 0xFFFF);
    EXPECT_EQ(mInterface->getPEQBandState(10), 0);
}

TEST_F(ConnectionInterfaceTest, BandStatesOfAnIdWithoutAUserAreRandom)
{
    // The ids lie below the range, just past user 10, and far beyond it; none may be used as an
    // index into the users.
    for (int user : {-1, 11, 255}) {
        std::set<int> drawn;
        for (int i = 0; i < 8; ++i) {
            for (int value : {mInterface->getGEQBandState(user), mInterface->getPEQBandState(user)}) {
                EXPECT_GE(value, 0);
                EXPECT_LE(value, 0xFFFF);
                drawn.insert(value);
            }
        }
        // Each id gets 16 draws from 65536 values. Were they uniform, the chance of all being
        // equal would be far too small to fail the test by accident, while a fixed answer would
        // leave one value in the set.
        EXPECT_GT(drawn.size(), 1u) << user;
    }
}

TEST_F(ConnectionInterfaceTest, DestructionNullsAndAnnouncesTheCopyPasteResetDriverUnderTheDataLock)
{
    // The raw pointer is needed in the handlers: reset empties the unique_ptr before it deletes
    // the object, so mInterface.get() is already null while the destructor announces.
    cConnectionInterface* object = mInterface.get();
    struct sAnnounced {
        const char* mName;
        bool mNulledFirst = false;
        bool mLockHeld = false;
    };
    sAnnounced copyPasteReset{"copyPasteResetDriver"};
    sAnnounced gangManager{"gangManager"};
    const auto probe = [this](sAnnounced& announced, bool nulled) {
        announced.mNulledFirst = nulled;
        // Held by the destroying thread: another thread cannot take it.
        std::thread other([&] {
            announced.mLockHeld = !mSystem->DataLock().tryLock();
            // A lock that was obtained must be given back by the thread that took it, or the
            // destructor would wait for it without end.
            if (!announced.mLockHeld)
                mSystem->DataLock().unlock();
        });
        // Joining before the probe returns makes the result visible to this thread and keeps the
        // captured reference valid for as long as the other thread runs.
        other.join();
    };
    ASSERT_NE(object->gangManager(), nullptr);
    QObject::connect(object, &cConnectionInterface::copyPasteResetDriverChanged,
                     [&] { probe(copyPasteReset, object->copyPasteResetDriver() == nullptr); });
    QObject::connect(object, &cConnectionInterface::gangManagerChanged,
                     [&] { probe(gangManager, object->gangManager() == nullptr); });
    mInterface.reset();
    for (const sAnnounced* announced : {&copyPasteReset, &gangManager}) {
        EXPECT_TRUE(announced->mNulledFirst) << announced->mName;
        EXPECT_TRUE(announced->mLockHeld) << announced->mName;
    }
    // Asking for the instance after its end logs a line again; the capture takes it. Null here
    // means the destructor also cleared the process-wide pointer.
    LogCapture log;
    EXPECT_EQ(cConnectionInterfaceBase::Instance(), nullptr);
}

TEST_F(ConnectionInterfaceTest, AConsoleConnectionDropsTheUnansweredCopyPasteResetRequest)
{
    cCopyPasteResetDriver* driver = mInterface->copyPasteResetDriver();
    // The copy sends a request that nobody answers, as the system-call thread is not started.
    // While it is pending, copyValid is false for the same type and channel.
    driver->copy(CopyPasteEnums::CPR_TYPE_HPF, 3);
    ASSERT_FALSE(driver->copyValid(CopyPasteEnums::CPR_TYPE_HPF, 3));
    ASSERT_TRUE(Connect(Normal()));
    // True again without an answer having come: the connection itself dropped the request.
    // Otherwise the driver would stay blocked for good.
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver->copyValid(CopyPasteEnums::CPR_TYPE_HPF, 3); }, 15000));
}

TEST_F(ConnectionInterfaceTest, OfflineWithoutSyncDecidesTheArchiveOnQuit)
{
    struct sCase {
        bool mConnect;
        bool mOffline;
        bool mSyncConnecting;
        bool mOnline;
        bool mOfflineWithoutSync;
    };
    // Being offline is not enough. The first row has no connection, so neither state holds; the
    // third is connected offline and is archived; the fourth adds a sync connection that has only
    // begun, and that already rules the archive out.
    const sCase cases[] = {{false, false, false, false, false},
                           {true, false, false, true, false},
                           {true, true, false, false, true},
                           {true, true, true, false, false}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "connect " << c.mConnect << " offline " << c.mOffline << " sync "
                                        << c.mSyncConnecting);
        // The old interface has to go in a step of its own. QmlInstance would otherwise return the
        // existing object, and reset would then delete the very object it had just been given.
        mInterface.reset();
        mInterface.reset(cConnectionInterface::QmlInstance(nullptr, nullptr));
        // Connect waits for the normal machine only; the sync machine gets a signal directly
        // further down and so must be running as well.
        ASSERT_TRUE(WaitRunning(Sync()));
        Normal()->setIsOffline(c.mOffline);
        if (c.mConnect) {
            ASSERT_TRUE(Connect(Normal()));
        }
        if (c.mSyncConnecting) {
            emit Sync()->StateMachine()->StartConnectToUnitSignal();
            ASSERT_TRUE(QTest::qWaitFor([&] { return Sync()->currentState() == Machine::ConnectingState; }, 15000));
        }
        EXPECT_EQ(mInterface->IsConnectedOnline(), c.mOnline);
        EXPECT_EQ(mInterface->IsOfflineWithoutSync(), c.mOfflineWithoutSync);
        // Only offline work is archived: the live state becomes the current show's state file.
        const QString archive = cFileIO::CurrentShowPath() + QStringLiteral("/NVDATA.DAT");
        // Removes what the previous row or an earlier session may have written, so the file's
        // existence tells about this row alone.
        QFile::remove(archive);
        cApplication::Instance()->AppMayTerminateSlot();
        EXPECT_EQ(QFile::exists(archive), c.mOfflineWithoutSync);
    }
}

TEST_F(ConnectionInterfaceTest, ARecallOfAShowOrMixerConfigurationSelectsMainLR)
{
    cChannelManager* channels = mInterface->channelManager();
    ASSERT_NE(channels, nullptr);
    cSelectionManager* selection = channels->selected();
    cChannel* mainLR = channels->mainLRChannel();
    cChannel* input = channels->inputChannels()->at(2);
    cChannel* aux = channels->mixChannels()->at(0);
    cChannel* softKeys = channels->softKeyArrayChannels()->at(0);
    struct sCase {
        const char* mWhat;
        bool mOffline;
        cChannel* mTapped;
        UBYTE mRecall;
        cChannel* mChannel;
        cChannel* mMix;
    };
    // Three outcomes are told apart: show and mixer configuration move both channel and mix to
    // main LR, whether offline or not; a scene or power-on leaves an input channel alone; on a
    // soft-key array those two move the channel only, and only offline, while the mix stays on the
    // aux.
    const sCase cases[] = {
        {"show", true, input, NV_UPDATE_SHOW, mainLR, mainLR},
        {"mixer configuration", false, input, NV_UPDATE_MIXERCONFIG, mainLR, mainLR},
        {"scene", true, input, NV_UPDATE_SCENE, input, aux},
        {"power-on", true, input, NV_UPDATE_POWERON, input, aux},
        {"scene offline on a soft-key array", true, softKeys, NV_UPDATE_SCENE, mainLR, aux},
        {"power-on offline on a soft-key array", true, softKeys, NV_UPDATE_POWERON, mainLR, aux},
        {"scene online on a soft-key array", false, softKeys, NV_UPDATE_SCENE, softKeys, aux},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Normal()->setIsOffline(c.mOffline);
        ASSERT_EQ(mInterface->connectionManager()->offlineMode(), c.mOffline);
        // Both selections are put away from main LR before the recall, so finding main LR
        // afterwards can come only from the recall.
        selection->setMix(aux);
        selection->setChannelWithStrip(c.mTapped, false);
        emit channels->recalledSignal(c.mRecall);
        EXPECT_EQ(selection->channel(), c.mChannel);
        EXPECT_EQ(selection->mix(), c.mMix);
        // The master strip is marked exactly when main LR is the selected channel, including the
        // rows where the mix stays on the aux.
        EXPECT_EQ(selection->selOnMasterStrip(), c.mChannel == mainLR);
    }
}

TEST_F(ConnectionInterfaceTest, TheMenusFollowCleanUpAndTheOfflineMode)
{
    cMenuManager* menu = mInterface->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), mInterface.get());
    EXPECT_EQ(mInterface->property("menu").value<cMenuManager*>(), menu);
    EXPECT_NE(menu->editorSettings(), nullptr);
    EXPECT_EQ(menu->editorSettings()->parent(), menu);
    ASSERT_EQ(menu->processingTypeList()->count(), 5) << "built for the main LR channel at start";

    // Page and tab are moved off their starting values, so that the reset and the later rebuild
    // have something visible to undo.
    menu->setSelectedPage(cMenuManager::Setup);
    menu->setSelectedProcessingIndex(3);
    QSignalSpy refresh(menu, &cMenuManager::forceRefreshSelectedProcessingIndexSignal);
    emit mInterface->connectionManager()->cleanupSignal();
    EXPECT_EQ(menu->selectedPage(), cMenuManager::Processing);
    EXPECT_EQ(refresh.count(), 0) << "a reset rebuilds nothing by itself";

    // After the reset, the next update rebuilds the tabs and forgets the tab last shown.
    emit mInterface->connectionManager()->offlineModeChanged();
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_EQ(menu->selectedProcessingIndex(), 0);
    // The second update finds the channel and mode it already built for and leaves the tabs alone.
    // A rebuild here would throw the user back to the first tab for nothing.
    mInterface->ChannelChangeSlot();
    EXPECT_EQ(refresh.count(), 1) << "the same channel and offline mode change nothing";
}

TEST_F(ConnectionInterfaceTest, TheTabsFollowTheSelectedChannelAndCleanUpGoesBackToMainLR)
{
    cMenuManager* menu = mInterface->menu();
    cChannelManager* channels = mInterface->channelManager();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(channels, nullptr);
    cSelectionManager* selection = channels->selected();
    // Reads the texts anew at each call, so the same helper serves before the change, after it and
    // after the clean-up.
    const auto tabs = [menu] {
        QStringList texts;
        for (int i = 0; i < menu->processingTypeList()->count(); ++i)
            texts << menu->processingTypeList()->at(i)->buttonText();
        return texts;
    };
    // Main LR's tabs are kept as found rather than written out; the clean-up has to bring back
    // this same list.
    const QStringList mainTabs = tabs();

    selection->setChannelWithStrip(channels->inputChannels()->at(2), false);
    EXPECT_EQ(tabs(), (QStringList{"Preamp", "HPF", "Gate", "Insert", "PEQ", "Compressor"}));
    menu->setSelectedPage(cMenuManager::Setup);

    // One signal has two effects here: the selection returns to main LR, from which the tabs
    // follow, and the page returns to processing.
    emit mInterface->connectionManager()->cleanupSignal();
    EXPECT_EQ(selection->channel(), channels->mainLRChannel());
    EXPECT_EQ(tabs(), mainTabs);
    EXPECT_EQ(menu->selectedPage(), cMenuManager::Processing);
}

TEST_F(ConnectionInterfaceTest, IndicatorsExistFromTheStartAndReadNullBeforeTheirDriversGo)
{
    cIndicatorManager* shared = mInterface->indicators();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->parent(), mInterface.get());
    EXPECT_EQ(mInterface->property("indicators").value<cIndicatorManager*>(), shared);

    // A second manager is built for the release check, so it can be deleted while the interface
    // keeps its own. The timer is made without a parent and becomes the manager's child, so it is
    // not deleted here.
    auto* timer = new cQtGlobalFlashTimer;
    auto* indicators = new cIndicatorManager(timer);
    EXPECT_EQ(indicators->globalFlashTimer(), timer);
    EXPECT_EQ(timer->parent(), indicators);
    ASSERT_NE(indicators->paflSoftKeyLedDriver(), nullptr);
    EXPECT_EQ(indicators->paflSoftKeyLedDriver()->paflProxies()->count(), cIndicatorManager::kPaflChannels);
    ASSERT_NE(indicators->leftPAFLMeterDriver(), nullptr);
    ASSERT_NE(indicators->rightPAFLMeterDriver(), nullptr);
    EXPECT_EQ(indicators->leftPAFLMeterDriver()->gain(), cMeteringDriver::kMinusInfinity);
    // The analysers are held by QPointer, as they are looked at again after the manager is
    // deleted. They have no watcher; their deletion alone is checked.
    const QList<QPointer<QObject>> analysers{indicators->rtaPEQMeterDriver(), indicators->rtaSTDMeterDriver(),
                                             indicators->rtaGEQMeterDriver()};
    QStringList analyserNames;
    for (const QPointer<QObject>& analyser : analysers)
        analyserNames << (analyser ? analyser->objectName() : QString());
    EXPECT_EQ(analyserNames, QStringList({"cRtaPEQMeterDriver", "cRtaSTDMeterDriver", "cRtaGEQMeterDriver"}));

    // Each watcher sees its own driver null while the ones after it still stand.
    std::vector<std::string> seen;
    WatchRelease(indicators, &cIndicatorManager::paflSoftKeyLedDriverChanged, "paflSoftKeyLedDriver", seen);
    WatchRelease(indicators, &cIndicatorManager::leftPAFLMeterDriverChanged, "leftPAFLMeterDriver", seen);
    WatchRelease(indicators, &cIndicatorManager::rightPAFLMeterDriverChanged, "rightPAFLMeterDriver", seen);
    QPointer<QObject> led = indicators->paflSoftKeyLedDriver();
    // Together with the watcher this fixes the order inside the destructor: clear the pointer,
    // announce, then delete. A listener still holding the old pointer can let go of it while the
    // object exists.
    QObject::connect(indicators, &cIndicatorManager::paflSoftKeyLedDriverChanged,
                     [&] { EXPECT_FALSE(led.isNull()) << "announced before it is deleted"; });
    delete indicators;
    EXPECT_EQ(seen, (std::vector<std::string>{"paflSoftKeyLedDriver null", "leftPAFLMeterDriver null",
                                              "rightPAFLMeterDriver null"}));
    EXPECT_TRUE(led.isNull());
    for (const QPointer<QObject>& analyser : analysers)
        EXPECT_TRUE(analyser.isNull());
}

TEST_F(ConnectionInterfaceTest, TheAmmSoftKeyStereoAndMidiManagersAreChildrenMadeAfterTheLayerManager)
{
    // QObject keeps children in the order they were added, so positions in this list show the
    // order of creation.
    const QObjectList children = mInterface->children();
    qsizetype previous = children.indexOf(mInterface->layerManager());
    // indexOf gives -1 for an object that is not a child, and every later index would then pass as
    // greater.
    ASSERT_GE(previous, 0);
    for (const char* name :
         {"ammManager", "softKeyManager", "softRotaryManager", "mixerConfigManager", "midiManager"}) {
        SCOPED_TRACE(name);
        auto* manager = mInterface->property(name).value<QObject*>();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->parent(), mInterface.get());
        const qsizetype index = children.indexOf(manager);
        EXPECT_GT(index, previous) << "created in this order after the layer manager";
        // Moving the mark on makes the check a chain: each manager is compared with the one before
        // it, not just with the layer manager.
        previous = index;
    }
    EXPECT_EQ(mInterface->ammManager()->amm1BypassDriver()->GetParam(), 12);
    EXPECT_EQ(mInterface->mixerConfigManager()->inputMenuModel()->items()->count(), 24);
    EXPECT_NE(mInterface->midiManager()->MainMidiChannelDriver(), nullptr);
    EXPECT_EQ(mInterface->softKeyManager()->softKeyTypeModel()->items()->count(), 29);
    EXPECT_EQ(mInterface->softRotaryManager()->softRotaryTypeModel()->items()->count(), 17);

    // The AMM manager's drivers read null when their change is announced.
    std::vector<std::string> seen;
    // Made separately and deleted here, so the release can be watched without taking the
    // interface's own manager away.
    auto* amm = new cQtAmmManager(mInterface->channelManager());
    WatchRelease(amm, &cQtAmmManager::amm1BypassDriverChanged, "amm1BypassDriver", seen);
    WatchRelease(amm, &cQtAmmManager::amm2BypassDriverChanged, "amm2BypassDriver", seen);
    WatchRelease(amm, &cQtAmmManager::ammFollowFaderDriverChanged, "ammFollowFaderDriver", seen);
    delete amm;
    EXPECT_EQ(seen, (std::vector<std::string>{"amm1BypassDriver null", "amm2BypassDriver null",
                                              "ammFollowFaderDriver null"}));
}

TEST_F(ConnectionInterfaceTest, TheSceneFilterManagerLivesAndDiesWithTheInterface)
{
    cQtSceneFilterManager* manager = mInterface->sceneFilterManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(mInterface->property("sceneFilterManager").value<QObject*>(), manager);
    // Deleted by the interface under the data lock, not by the object tree.
    EXPECT_EQ(manager->parent(), nullptr);
    ASSERT_NE(manager->sceneFilterDrivers(), nullptr);
    ASSERT_NE(manager->globalFilterDrivers(), nullptr);
    EXPECT_NE(manager->sceneFilterDrivers(), manager->globalFilterDrivers());
    EXPECT_TRUE(manager->globalFilterDrivers()->sceneFilterReady());

    // One pointer watches the manager and one a driver deep inside it. Both must be null right
    // after the reset, with no event loop run, so a deferred deletion would fail here.
    QPointer<QObject> watched(manager);
    QPointer<QObject> driver(manager->sceneFilterDrivers()->ipPatchDriver());
    mInterface.reset();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(driver.isNull());
}

TEST_F(ConnectionInterfaceTest, PublishesOneAnalyserManagerPerAnalyser)
{
    // The index links three places that have to agree: the property's name, the manager's own
    // index and the number its core driver addresses.
    const std::pair<const char*, int> managers[] = {{"rtaManager", 0}, {"rtaPEQManager", 1}};
    for (const auto& [name, index] : managers) {
        SCOPED_TRACE(name);
        auto* manager = mInterface->property(name).value<cRTAManager*>();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->rtaIndex(), index);
        // Without a parent, the object tree does not delete the manager; whoever owns it must do
        // so.
        EXPECT_EQ(manager->parent(), nullptr);
        EXPECT_EQ(manager->rtaCoreDriver()->rtaNumber(), index);
    }
}

namespace {

// The log from before the console system is built: the start-up's own lines count too.
class OfflineSessionLogTest : public ConnectionInterfaceTest
{
protected:
    void SetUp() override
    {
        mLog = std::make_unique<LogCapture>();
        ConnectionInterfaceTest::SetUp();
    }
    void TearDown() override
    {
        // The capture outlives the whole tear-down, so it is still in place while the interface
        // and the threads go.
        ConnectionInterfaceTest::TearDown();
        SetEventLoopRunning(false);
        mLog.reset();
    }
    QStringList Errors() const
    {
        QStringList errors;
        // The mark is searched in the full line, but the text alone is kept, which makes the list
        // readable in a failure.
        for (const QString& line : mLog->Lines())
            if (line.contains(QStringLiteral("ERROR: ")))
                errors << LogCapture::TextOf(line);
        return errors;
    }

    std::unique_ptr<LogCapture> mLog;
};

} // namespace

// Whoever reads the log of a session must find real faults there: starting an offline session, selecting
// a channel of every kind and switching the analyser's source ask for nothing the model has not got.
TEST_F(OfflineSessionLogTest, AnOfflineSessionAndEveryKindOfChannelLogNoError)
{
    // The event loop is declared running before the threads start, the same order the connection
    // fixture uses.
    SetEventLoopRunning(true);
    cApplication::Instance()->StartSyscallThread();
    cApplication::Instance()->StartActionTick();
    ASSERT_TRUE(WaitRunning(Normal()));
    // The machine was waited for above, as a request to a machine that has not started could be
    // lost.
    Normal()->connectToDemoUnit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Normal()->currentState() == Machine::ConnectedState; }, 20000));
    ASSERT_TRUE(mInterface->connectionManager()->offlineMode());

    cChannelManager* channels = mInterface->channelManager();
    cSelectionManager* selection = channels->selected();
    const QQmlObjectListModel<cChannel>* lists[] = {
        channels->inputChannels(),          channels->groupChannels(),
        channels->mixChannels(),            channels->matrixChannels(),
        channels->mainLRChannels(),         channels->fxSends(),
        channels->fxReturns(),              channels->duvSends(),
        channels->duvReturns(),             channels->dcaChannels(),
        channels->muteGroupChannels(),      channels->muteGroupArrayChannels(),
        channels->softKeyChannels(),        channels->softKeyArrayChannels(),
        channels->configuredSoftRotaryChannels(), channels->midiChannels(),
    };
    int selected = 0;
    for (const QQmlObjectListModel<cChannel>* list : lists) {
        ASSERT_NE(list, nullptr);
        // An empty list is skipped rather than indexed, but not forgiven: the count below then
        // falls short of 16 and the test fails.
        if (list->count() == 0)
            continue;
        selection->setChannelWithStrip(list->at(0), false);
        ++selected;
    }
    EXPECT_EQ(selected, 16) << "one channel of every kind";

    // The analyser's source toggle, down to "Fixed Ch" and back up, on both analysers; each change is
    // waited for in the mirror (the follow mode the console keeps in the analyser's status byte).
    const auto mirroredMode = [&](int analyser) {
        // The system-call thread is running and may change the mirror, so the byte is read under
        // the data lock, which is released again between two polls of the wait.
        QMutexLocker lock(&mSystem->DataLock());
        return int(mSystem->GetNVData()->mData.mRTA.mEntries[analyser].mStatus[0]);
    };
    for (const auto& [name, index] : {std::pair{"rtaManager", 0}, std::pair{"rtaPEQManager", 1}}) {
        SCOPED_TRACE(name);
        auto* analyser = mInterface->property(name).value<cRTAManager*>();
        ASSERT_NE(analyser, nullptr);
        // The argument is a position in the analyser's own list of choices, not a follow mode.
        // Position 1 is the fixed channel for both; position 0 is PAFL for analyser 0 and the
        // selected channel for analyser 1.
        analyser->setFollowMode(1);
        // The index is copied by name into the lambda because C++17 does not let a lambda capture
        // a structured binding directly.
        EXPECT_TRUE(QTest::qWaitFor([&, index = index] { return mirroredMode(index) == cRTACoreDriver::FOLLOW_FIXED; }, 5000));
        analyser->setFollowMode(0);
        const int first = index == 0 ? cRTACoreDriver::FOLLOW_PAFL : cRTACoreDriver::FOLLOW_SELECTED;
        EXPECT_TRUE(QTest::qWaitFor([&, index = index] { return mirroredMode(index) == first; }, 5000));
    }
    // Taken after the last mirrored change has arrived and before the tear-down, so the errors
    // counted are those of start-up and use.
    const QStringList errors = Errors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
