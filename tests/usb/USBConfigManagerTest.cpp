// The USB configuration manager: the sample-rate cache against the console's value, the fixed menus,
// and the drive file lists built from the recipients' caches.
#include "USBConfigManager.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "ParamDriver.h"
#include "QtMultiUSBDriver.h"
#include "QtStereoUSBDriver.h"
#include "UsbConsole.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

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

} // namespace
