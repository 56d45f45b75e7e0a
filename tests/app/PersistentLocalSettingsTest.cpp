// The local preferences object: its settings, the offline model, reset, custom strips and the
// window geometry record.
#include "LocalSettingsFixture.h"
#include "LogCapture.h"
#include "PersistentSetting.h"

#include <QDataStream>
#include <QSignalSpy>

namespace {

using PersistentLocalSettingsTest = LocalSettingsFixture;

// QDataStream writes big-endian by default, so the five 32-bit values make a record of 20 bytes in
// the order x, y, width, height, state.
QByteArray StoredGeometry(qint32 x, qint32 y, qint32 width, qint32 height, qint32 state)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << x << y << width << height << state;
    return bytes;
}

// Gives null for an unknown property as well as for one that holds another type, so callers check
// the result before using it.
cPersistentSetting* SettingProperty(QObject* settings, const char* name)
{
    return qobject_cast<cPersistentSetting*>(settings->property(name).value<QObject*>());
}

} // namespace

// Property and key often differ, as with mixFaderLocked and "MixFaderLock". The key is what finds
// a value in the store again, so a changed key would lose what users have saved. ShowTips has no
// row here; the next test checks its default.
TEST_F(PersistentLocalSettingsTest, EveryPropertyHasItsKeyAndDefault)
{
    struct sCase {
        const char* property;
        const char* key;
        QVariant defaultValue;
    } cases[] = {
        {"eulaAccepted", "EULAAccepted", false},
        {"lockBankScrolling", "LockBankScroll", false},
        {"masterFaderListenMode", "MasterFaderListenMode", false},
        {"showRTA", "ShowRTA", false},
        {"showLineRTA", "ShowLineRTA", false},
        {"rtaFollowMe", "RTAFollowMe", false},
        {"mixFaderLocked", "MixFaderLock", false},
        {"mixLock", "MixLock", false},
        {"peqLock", "PeqLock", false},
        {"geqLock", "GeqLock", false},
        {"compressorLock", "CompLock", false},
        {"followSelectChannel", "FollowChannelSelect", false},
        {"followSelectMix", "FollowMixSelect", false},
        {"displayMixName", "DisplayMixName", false},
        {"offlineMetering", "OfflineMetering", false},
        {"doubleClickMenu", "DoubleClickMenu", false},
        {"ioPatchButton", "IOPatchButton", true},
        {"ioPatchReassignConfirm", "IOPatchReassignConfirm", true},
        {"lastConnectedHost", "LastConnectedHost", QString()},
        {"lastSessionWasOffline", "LastSessionWasOffline", true},
        {"lastSessionWasOther", "LastSessionWasOther", false},
        {"numberOfChannelsInTray", "NumChannelsInTray", 8},
        {"workingShowDir", "WorkingShowDir", QString()},
        {"otaHideMessage", "NewFWMsgFlag", false},
        {"otaHideTabIndicator", "NewFWTabFlag", false},
        {"followDeskLayers", "FollowDeskLayers", false},
    };
    cPersistentLocalSettings* settings = Start();
    for (const sCase& c : cases) {
        // Looked up by name, as QML would do it, so the test also covers the property
        // declarations.
        cPersistentSetting* setting = SettingProperty(settings, c.property);
        ASSERT_NE(setting, nullptr) << c.property;
        EXPECT_EQ(setting->key(), c.key) << c.property;
        // Read through the property system, because the settings hold different types: bool, int
        // and string.
        EXPECT_EQ(setting->property("value"), c.defaultValue) << c.property;
        // As children of the settings object they are deleted with it, so nobody else may delete
        // them.
        EXPECT_EQ(setting->parent(), settings);
    }
    EXPECT_EQ(settings->offlineBoxID(), 13);
    EXPECT_EQ(settings->windowX(), 100);
    EXPECT_EQ(settings->windowY(), 100);
    EXPECT_EQ(settings->windowWidth(), 1024);
    EXPECT_EQ(settings->windowHeight(), 768);
    EXPECT_TRUE(QSettings().allKeys().isEmpty()) << "starting writes nothing";
}

TEST_F(PersistentLocalSettingsTest, SettingListKeepsTheCreationOrder)
{
    QStringList keys;
    for (const cPersistentSetting* setting : Start()->SettingList())
        keys << setting->key();
    // The whole list is compared, so a new setting has to be entered here at the place where it is
    // created.
    EXPECT_EQ(keys, QStringList({"EULAAccepted",
                                 "LockBankScroll",
                                 "MixLock",
                                 "PeqLock",
                                 "GeqLock",
                                 "CompLock",
                                 "ShowTips",
                                 "FollowChannelSelect",
                                 "FollowMixSelect",
                                 "DisplayMixName",
                                 "OfflineMetering",
                                 "LastSessionWasOffline",
                                 "LastSessionWasOther",
                                 "IOPatchButton",
                                 "IOPatchReassignConfirm",
                                 "ShowRTA",
                                 "ShowLineRTA",
                                 "RTAFollowMe",
                                 "MixFaderLock",
                                 "MasterFaderListenMode",
                                 "LastConnectedHost",
                                 "WorkingShowDir",
                                 "NumChannelsInTray",
                                 "FollowDeskLayers",
                                 "NewFWMsgFlag",
                                 "NewFWTabFlag",
                                 "DoubleClickMenu"}));
    // Position 6, counted from zero, is ShowTips in the list above.
    EXPECT_EQ(Start()->SettingList().at(6)->property("value"), true) << "ShowTips defaults to true";
}

// An id that can't be used falls back to the default 13 when read: a missing entry, 4 and 5 all
// give 13, while 1, 7, 12 and 13 are kept.
TEST_F(PersistentLocalSettingsTest, StoredOfflineModelReadsAsAValidBoxId)
{
    struct sCase {
        QVariant stored;
        int reads;
    } cases[] = {{QVariant(), 13}, {5, 13}, {4, 13}, {1, 1}, {7, 7}, {12, 12}, {13, 13}};
    for (const sCase& c : cases) {
        // The store is changed while no settings object exists, so the next Start has to read the
        // new value.
        Quit();
        // An invalid QVariant stands for a missing entry, which is removed so that the value of an
        // earlier case can't remain.
        if (c.stored.isValid())
            QSettings().setValue("OfflineBoxID", c.stored);
        else
            QSettings().remove("OfflineBoxID");
        EXPECT_EQ(Start()->offlineBoxID(), c.reads) << "stored " << c.stored.toString().toStdString();
        EXPECT_EQ(mSettings->property("offlineBoxID").toInt(), c.reads);
    }
}

// The rows build on each other, starting from the default 13. Writing 11 is announced, writing it
// again isn't; 4, 0 and 14 are refused and leave both the value and the store alone; 2 and 13
// bring the count to 3.
TEST_F(PersistentLocalSettingsTest, OnlyBoxIdsOfConsoleModelsCanBeSet)
{
    cPersistentLocalSettings* settings = Start();
    LogCapture log;
    QSignalSpy changed(settings, &cPersistentLocalSettings::offlineBoxIDChanged);
    struct sCase {
        int write;
        int reads;
        int announced;
    } cases[] = {{11, 11, 1}, {11, 11, 1}, {4, 11, 1}, {0, 11, 1}, {2, 2, 2}, {14, 2, 2}, {13, 13, 3}};
    for (const sCase& c : cases) {
        settings->setOfflineBoxID(c.write);
        EXPECT_EQ(settings->offlineBoxID(), c.reads) << "write " << c.write;
        // The store is read after each write, so an accepted id must be saved at once and not only
        // at the end.
        EXPECT_EQ(Stored("OfflineBoxID").toInt(), c.reads) << "write " << c.write;
        EXPECT_EQ(changed.count(), c.announced) << "write " << c.write;
    }
    // One line for each refused id, in order. Writing the current value again is no error and logs
    // nothing.
    EXPECT_EQ(log.Texts(), QStringList({"setOfflineBoxID(4) Cannot set BoxID", "setOfflineBoxID(0) Cannot set BoxID",
                                        "setOfflineBoxID(14) Cannot set BoxID"}));
}

// Resets in two stages: first the store alone, then the store together with the objects.
TEST_F(PersistentLocalSettingsTest, ResetClearsTheStoreAndTheSettingsFollow)
{
    cPersistentLocalSettings* settings = Start();
    // These three values are moved away from their defaults, while ioPatchButton is left alone to
    // show that an unchanged setting stays silent.
    settings->mixLock()->setValue(true);
    settings->numberOfChannelsInTray()->setValue(12);
    settings->setOfflineBoxID(2);
    // A key that none of the settings owns: the reset must clear the whole store, not just the
    // keys it knows.
    QSettings().setValue("Unrelated", 1);

    // The spies are made after the writes above, so they count only what the resets announce.
    QSignalSpy mixLock(settings->mixLock(), &cPersistentSetting::valueChanged);
    QSignalSpy tray(settings->numberOfChannelsInTray(), &cPersistentSetting::valueChanged);
    QSignalSpy ioPatch(settings->ioPatchButton(), &cPersistentSetting::valueChanged);
    QSignalSpy boxId(settings, &cPersistentLocalSettings::offlineBoxIDChanged);
    QSignalSpy reset(settings, &cPersistentLocalSettings::settingsReset);

    settings->resetSettings(false);
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
    EXPECT_TRUE(settings->mixLock()->value()) << "without re-initialisation the objects keep their values";
    EXPECT_EQ(reset.count(), 0);

    // Called without an argument it also re-initialises the objects. The store is empty, so they
    // return to their defaults: the tray from 12 to 8, the model from 2 to 13.
    settings->resetSettings();
    EXPECT_FALSE(settings->mixLock()->value());
    EXPECT_EQ(settings->numberOfChannelsInTray()->value(), 8);
    EXPECT_EQ(settings->offlineBoxID(), 13);
    EXPECT_EQ(mixLock.count(), 1);
    EXPECT_EQ(tray.count(), 1);
    EXPECT_EQ(ioPatch.count(), 0) << "an unchanged setting is not announced";
    EXPECT_EQ(boxId.count(), 1);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(PersistentLocalSettingsTest, CustomStripsRoundTripInTheirGroup)
{
    cPersistentLocalSettings* settings = Start();
    // The last pair holds 0xFFFF, the largest 16-bit value, which must come back unchanged.
    const cPersistentLocalSettings::tCustomStripChannels channels{{1, 0}, {1, 47}, {3, 104}, {13, 0xFFFF}};
    settings->storeCustomStrip(3, "Drums", 2, channels);

    // Reads the store directly, so the layout itself is checked and not just that writing and
    // reading agree.
    QSettings raw;
    EXPECT_EQ(raw.value("CustomStrip/3/Name").toString(), "Drums");
    EXPECT_EQ(raw.value("CustomStrip/3/TypeId").toInt(), 2);
    // The number of pairs is stored twice, here and as the size of the array. Reading compares the
    // two to detect a damaged strip.
    EXPECT_EQ(raw.value("CustomStrip/3/Size").toInt(), 4);
    EXPECT_EQ(raw.value("CustomStrip/3/Version").toString(), "V2.0.3 - Rev. 98223");
    EXPECT_EQ(raw.value("CustomStrip/3/Channels/size").toInt(), 4);
    // QSettings numbers array entries from 1, so entry 3 is the third pair, {3, 104}.
    EXPECT_EQ(raw.value("CustomStrip/3/Channels/3/ChannelIndex").toInt(), 104);

    QString name;
    UWORD typeId = 0;
    // Starts with a pair already in it, to show that reading adds to the list instead of replacing
    // it. Callers who want only the strip must pass an empty list.
    cPersistentLocalSettings::tCustomStripChannels read{{9, 9}};
    ASSERT_TRUE(settings->retrieveCustomStrip(3, name, typeId, read));
    EXPECT_EQ(name, "Drums");
    EXPECT_EQ(typeId, 2);
    EXPECT_EQ(read, cPersistentLocalSettings::tCustomStripChannels({{9, 9}}) + channels) << "appended to";

    QString untouched = "keep";
    UWORD untouchedId = 7;
    cPersistentLocalSettings::tCustomStripChannels none;
    // Strip 4 was never stored. The call returns false and leaves all three outputs as they were.
    EXPECT_FALSE(settings->retrieveCustomStrip(4, untouched, untouchedId, none));
    EXPECT_EQ(untouched, "keep");
    EXPECT_EQ(untouchedId, 7);
    EXPECT_TRUE(none.isEmpty());
}

// Three strips of three pairs are stored properly, then each is damaged in a different way through
// the raw store.
TEST_F(PersistentLocalSettingsTest, CorruptCustomStripsAreRefusedWithTheirReason)
{
    cPersistentLocalSettings* settings = Start();
    const cPersistentLocalSettings::tCustomStripChannels channels{{1, 5}, {1, 6}, {1, 7}};
    settings->storeCustomStrip(0, "Size", 1, channels);
    // The array still holds three entries, so the two counts disagree as 4 against 3 and no pair
    // is read.
    QSettings().setValue("CustomStrip/0/Size", 4);
    settings->storeCustomStrip(1, "Element", 1, channels);
    // Entry 2 in the store is index 1 counted from zero, the index named in the log. The pair
    // before it, {1, 5}, has been read by then and stays in the list although the call returns
    // false.
    QSettings().remove("CustomStrip/1/Channels/2/ChannelIndex");
    settings->storeCustomStrip(2, "Nameless", 1, channels);
    // A strip without a name is refused too, but without a log line.
    QSettings().remove("CustomStrip/2/Name");

    struct sCase {
        UWORD index;
        const char* log;
        int pairsRead;
    } cases[] = {
        {0, "Archive Corrupt - Size != ArraySize (4 != 3)", 0},
        {1, "Archive Corrupt at index:1", 1},
        {2, nullptr, 0},
    };
    for (const sCase& c : cases) {
        LogCapture log;
        QString name;
        UWORD typeId = 0;
        cPersistentLocalSettings::tCustomStripChannels read;
        EXPECT_FALSE(settings->retrieveCustomStrip(c.index, name, typeId, read)) << c.index;
        EXPECT_EQ(read.size(), c.pairsRead) << c.index;
        // A null log text means that nothing at all may be logged.
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{}) << c.index;
    }
}

// Pins the stored bytes. -20 becomes ffffffec in two's complement, and 0x01020304 has four
// different bytes, so a wrong byte order would show. The untouched values are the defaults: y 100
// is 00000064 and height 768 is 00000300.
TEST_F(PersistentLocalSettingsTest, GeometryIsWrittenAtDestructionAsTwentyBigEndianBytes)
{
    cPersistentLocalSettings* settings = Start();
    settings->SetWindowX(-20);
    settings->SetWindowWidth(0x01020304);
    settings->ApplyGeometryChange();
    // The record is written when the object is destroyed, so the store is read only after this.
    Quit();
    const QByteArray stored = Stored("WindowGeometry").toByteArray();
    EXPECT_EQ(stored, QByteArray::fromHex("ffffffec"
                                          "00000064"
                                          "01020304"
                                          "00000300"
                                          "00000000"));
}

// The record counts as a whole or not at all. The truncated one is 12 bytes long and still holds
// x, y and width, yet all four values stay at their defaults. The last row is the counter-check
// with a complete record.
TEST_F(PersistentLocalSettingsTest, UnreadableGeometryLeavesTheDefaults)
{
    struct sCase {
        const char* what;
        QVariant stored;
        int x, y, width, height;
    } cases[] = {
        {"missing", QVariant(), 100, 100, 1024, 768},
        {"empty", QByteArray(), 100, 100, 1024, 768},
        {"truncated", StoredGeometry(300, 200, 800, 600, 0).left(12), 100, 100, 1024, 768},
        {"text", QString("not a record"), 100, 100, 1024, 768},
        {"readable", StoredGeometry(300, 200, 800, 600, 0), 300, 200, 800, 600},
    };
    for (const sCase& c : cases) {
        // The object has to be gone before the store is changed: it writes its own geometry when
        // destroyed and would overwrite the record set here.
        Quit();
        if (c.stored.isValid())
            QSettings().setValue("WindowGeometry", c.stored);
        else
            QSettings().remove("WindowGeometry");
        cPersistentLocalSettings* settings = Start();
        // All four values are compared at once, so a failure shows the whole rectangle.
        EXPECT_EQ(
            QList<int>({settings->windowX(), settings->windowY(), settings->windowWidth(), settings->windowHeight()}),
            QList<int>({c.x, c.y, c.width, c.height}))
            << c.what;
    }
}

// A window closed while minimised must not come back minimised, so that state is written back as
// 0. Maximised and full screen are kept.
TEST_F(PersistentLocalSettingsTest, AStoredMinimisedStateIsDropped)
{
    struct sCase {
        qint32 stored;
        qint32 written;
    } cases[] = {{Qt::WindowMinimized, 0},
                 {Qt::WindowMaximized, Qt::WindowMaximized},
                 {Qt::WindowFullScreen, Qt::WindowFullScreen}};
    for (const sCase& c : cases) {
        QSettings().setValue("WindowGeometry", StoredGeometry(300, 200, 800, 600, c.stored));
        Start();
        // Nothing is changed between start and quit, so the record written here shows what was
        // kept of the one read. It also leaves no object behind that could overwrite the next
        // case's record.
        Quit();
        EXPECT_EQ(Stored("WindowGeometry").toByteArray(), StoredGeometry(300, 200, 800, 600, c.written)) << c.stored;
    }
}
