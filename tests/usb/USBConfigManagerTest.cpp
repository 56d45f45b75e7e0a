// The USB configuration manager: the sample-rate cache against the console's value, the fixed menus,
// the drive file lists built from the recipients' caches, and the drive state a session's reset clears.
#include "USBConfigManager.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "ParamDriver.h"
#include "QtKXUSBDriveDriver.h"
#include "QtMultiUSBDriver.h"
#include "QtStereoUSBDriver.h"
#include "SystemDataLock.h"
#include "UsbConsole.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList Texts(cMenuModel* menu)
{
    QStringList texts;
    for (int i = 0; i < menu->items()->count(); ++i)
        texts << menu->ItemAt(i)->buttonText();
    return texts;
}

QList<int> Values(cMenuModel* menu)
{
    QList<int> values;
    for (int i = 0; i < menu->items()->count(); ++i)
        values << menu->ItemAt(i)->value();
    return values;
}

class USBConfigManagerTest : public ::testing::Test
{
protected:
    cUSBConfigManager* Manager() { return mConsole.Manager(); }
    void ConsoleReportsRate(UWORD value)
    {
        mConsole.Deliver(InProcessConsoleSystem::Param32Message(DEST_KXUDRIVE_USB, PARAM_KXD_USB_48K, value));
    }

    UsbConsole mConsole;
};

TEST_F(USBConfigManagerTest, FixedMenus)
{
    EXPECT_EQ(Manager()->sampleRateModel()->modelName(), QStringLiteral("DataRateModel"));
    EXPECT_EQ(Texts(Manager()->sampleRateModel()), QStringList({"96 kHz", "48 kHz"}));
    EXPECT_EQ(Values(Manager()->sampleRateModel()), QList<int>({0, 1}));
    EXPECT_EQ(Texts(Manager()->playbackMode()),
              QStringList({"Play All", "Play Single", "Repeat All", "Repeat Single"}));
    EXPECT_EQ(Values(Manager()->playbackMode()), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(Manager()->playbackMode()->currentIndex(), 0);
    for (int i = 0; i < 4; ++i) {
        const QString source = Manager()->playbackMode()->ItemAt(i)->imageSource();
        EXPECT_TRUE(source.startsWith(QStringLiteral("qrc:/"))) << i;
        // The drawn icons are in the resources.
        EXPECT_TRUE(QFile::exists(source.mid(3))) << source.toStdString();
    }
    EXPECT_EQ(Manager()->playbackMode()->ItemAt(0)->imageSource(), QStringLiteral("qrc:/Play_All_Icon"));
    EXPECT_EQ(Manager()->kxDriveStereoDriver()->objectName(), QString());
    EXPECT_EQ(Manager()->kxDriveStereoDriver()->parent()->objectName(), QStringLiteral("QtStereoUSBDriver"));
    EXPECT_EQ(Manager()->kxDriveMultiDriver()->parent()->objectName(), QStringLiteral("QtMultiUSBDriver"));
    for (cMenuModel* list :
         {Manager()->stereoPlaybackList(), Manager()->stereoRecordList(), Manager()->multiRecordList()})
        EXPECT_EQ(list->items()->count(), 0);
    Manager()->setModeIndex(1);
}

TEST_F(USBConfigManagerTest, PickedRateIsModifiedUntilResetOrApplied)
{
    ASSERT_EQ(Manager()->sample48kDriver()->value(), 0);
    QSignalSpy modified(Manager(), &cUSBConfigManager::cacheModifiedChanged);

    Manager()->setSampleRateIndex(1);
    EXPECT_TRUE(Manager()->cacheModified());
    Manager()->resetCache();
    EXPECT_EQ(Manager()->sampleRateModel()->currentIndex(), 0);
    EXPECT_FALSE(Manager()->cacheModified());
    EXPECT_EQ(modified.count(), 2);
    EXPECT_TRUE(mConsole.TakeFrames().empty());

    Manager()->setSampleRateIndex(1);
    Manager()->applyCache();
    EXPECT_EQ(Manager()->sample48kDriver()->value(), 1);
    EXPECT_FALSE(Manager()->cacheModified());
    EXPECT_EQ(modified.count(), 4);
    const std::vector<std::vector<UBYTE>> frames = mConsole.TakeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], std::vector<UBYTE>({0xF7, 0x19, 0x19, 0x12, 0x01, 0x00, 0x00, 0x00}));
}

TEST_F(USBConfigManagerTest, ConsoleRateMovesTheSelectionButNeverClearsAPendingPick)
{
    // Picked 48 kHz, not applied: the console reporting 48 kHz leaves the flag set.
    Manager()->setSampleRateIndex(1);
    ConsoleReportsRate(1);
    EXPECT_EQ(Manager()->sampleRateModel()->currentIndex(), 1);
    EXPECT_TRUE(Manager()->cacheModified());
    Manager()->resetCache();
    ConsoleReportsRate(0);
    EXPECT_EQ(Manager()->sampleRateModel()->currentIndex(), 0);

    // Nothing picked: the selection follows and the flag stays clear.
    ConsoleReportsRate(1);
    EXPECT_EQ(Manager()->sampleRateModel()->currentIndex(), 1);
    EXPECT_FALSE(Manager()->cacheModified());
}

TEST_F(USBConfigManagerTest, ListsShowTheValidEntriesByCacheIndexOnlyWithADrive)
{
    using namespace KXDriveFormat;
    mConsole.SetKey(true);
    // Entries 0, 1 and 3 of each list: an indexed play list, and records whose second-last is empty.
    mConsole.Deliver(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST,
                                  Join({U32(4), Records({"a", "b", "", "d"}, kLongRecordSize)})));
    mConsole.Deliver(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST,
                                  Join({U16(4), U16(0), Records({"p0", "p1", "", "p3"}, kLongRecordSize)})));
    mConsole.Deliver(DriveMessage(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST,
                                  Join({U32(4), Records({"m0", "m1", "", "m3"}, kShortRecordSize)})));
    // Each list message is also the notice that the list is to be read again.

    EXPECT_EQ(Texts(Manager()->stereoRecordList()), QStringList({"a", "b", "d"}));
    EXPECT_EQ(Values(Manager()->stereoRecordList()), QList<int>({0, 1, 3}));
    EXPECT_EQ(Texts(Manager()->stereoPlaybackList()), QStringList({"p0", "p1", "p3"}));
    EXPECT_EQ(Values(Manager()->multiRecordList()), QList<int>({0, 1, 3}));

    // A key of false empties all three, also when it was false already.
    for (int i = 0; i < 2; ++i) {
        mConsole.SetKey(false);
        for (cMenuModel* list :
             {Manager()->stereoPlaybackList(), Manager()->stereoRecordList(), Manager()->multiRecordList()})
            EXPECT_EQ(list->items()->count(), 0) << list->modelName().toStdString();
        mConsole.Deliver(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST,
                                      Join({U32(1), Records({"a"}, kLongRecordSize)})));
        EXPECT_EQ(Manager()->stereoRecordList()->items()->count(), 0);
    }
}

// What one session's drive leaves behind, and what the next session finds: every report a console sends
// about its drive (a drive, the playback modes, all four transports running with times and names, the
// buffer use, errors, a full drive and the lists), then the session's reset. Every property of the three
// transport drivers then reads as it does on drivers made afresh, and the lists are empty.
TEST_F(USBConfigManagerTest, ASessionResetLeavesNothingOfTheLastConsolesDrive)
{
    using namespace KXDriveFormat;
    mConsole.SetKey(true);
    for (const UBYTE param : {PARAM_KXD_HOST_STEREO_PLAY_MODE, PARAM_KXD_HOST_MULTI_PLAY_MODE})
        mConsole.Deliver(DriveMessage(DEST_KXUDRIVE_HOST, param, {KXDUA_MODE_PLAY_ALL, 0, 0, 0}));
    const TransportFields running{3, 60000, 1000, 2, 1, "Take 3"};
    for (const UBYTE param : {PARAM_KXD_HOST_STEREO_PLAY_STATE, PARAM_KXD_HOST_STEREO_REC_STATE,
                              PARAM_KXD_HOST_MULTI_PLAY_STATE, PARAM_KXD_HOST_MULTI_REC_STATE})
        mConsole.Deliver(UsbConsole::TransportReport(param, KXDriveGlobal::UAS_ACTIVE, running));
    std::vector<std::pair<std::uint32_t, UBYTE>> loads(KXDriveFormat::Statistics::kNumEntries, {0x8000, 1});
    mConsole.Deliver(UsbConsole::Statistics(loads));
    for (const UBYTE param : {PARAM_KXD_HOST_20, PARAM_KXD_HOST_MULTI_ERROR})
        mConsole.Deliver(DriveMessage(DEST_KXUDRIVE_HOST, param, {3, 0, 0, 0}));
    mConsole.Deliver(
        DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST, Join({U32(1), Records({"a"}, kLongRecordSize)})));
    mConsole.Deliver(DriveMessage(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST,
                                  Join({U32(1), Records({"m"}, kShortRecordSize)})));

    std::unique_ptr<cQtStereoUSBDriver> freshStereo;
    std::unique_ptr<cQtMultiUSBDriver> freshMulti;
    std::unique_ptr<cQtKXUSBDriveDriver> freshDrive;
    {
        sSystemDataLock lock;
        freshStereo = std::make_unique<cQtStereoUSBDriver>();
        freshMulti = std::make_unique<cQtMultiUSBDriver>();
        freshDrive = std::make_unique<cQtKXUSBDriveDriver>();
    }
    const std::pair<const QObject*, const QObject*> drivers[] = {{mConsole.Stereo(), freshStereo.get()},
                                                                 {mConsole.Multi(), freshMulti.get()},
                                                                 {mConsole.Drive(), freshDrive.get()}};
    // The walk touches something: the session left most properties away from their fresh values.
    int left = 0;
    for (const auto& [used, fresh] : drivers)
        for (int i = QObject::staticMetaObject.propertyCount(); i < used->metaObject()->propertyCount(); ++i) {
            const char* name = used->metaObject()->property(i).name();
            left += used->property(name) != fresh->property(name) ? 1 : 0;
        }
    EXPECT_GE(left, 30);

    QSignalSpy modeChanged(mConsole.Stereo(), &cQtStereoUSBDriver::playbackModeChanged);
    Manager()->ResetSlot();
    mConsole.Drive()->ResetSlot();

    EXPECT_EQ(modeChanged.count(), 1) << "the playback mode's change announced";
    for (const auto& [used, fresh] : drivers) {
        const QMetaObject* meta = used->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const char* name = meta->property(i).name();
            EXPECT_EQ(used->property(name), fresh->property(name)) << meta->className() << "::" << name;
        }
    }
    for (cMenuModel* list :
         {Manager()->stereoPlaybackList(), Manager()->stereoRecordList(), Manager()->multiRecordList()})
        EXPECT_EQ(list->items()->count(), 0) << list->modelName().toStdString();

    // The next console's first reports count, even where they repeat the last console's.
    mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_PLAY_STATE, KXDriveGlobal::UAS_ACTIVE, running));
    EXPECT_EQ(mConsole.Drive()->stereoPlayState(), KXDriveGlobal::UAS_ACTIVE);
    EXPECT_TRUE(mConsole.Stereo()->stereoPlayActive());
    sSystemDataLock lock;
    freshStereo.reset();
    freshMulti.reset();
    freshDrive.reset();
}

} // namespace
