// The soft-key recall driver (every write one press or release on the wire, in order) and the FX preset
// name driver (the name of its unit's preset, following store replies, recalls and re-targeting).
#include "DriverTestFixture.h"
#include "Library.h"
#include "LibraryImageLayout.h"
#include "LibraryManagerRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "QtFXPresetNameDriver.h"
#include "QtSoftKeyRecallDriver.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using SoftKeyRecallDriverTest = DriverTestFixture;

// Writes are queued, not merged: a press and release between two scans must both reach the
// console, so even two equal writes in a row give two messages.
TEST_F(SoftKeyRecallDriverTest, EveryWriteIsOneMessageInTheOrderWritten)
{
    auto driver = Make<cQtSoftKeyRecallDriver>(UBYTE(5), CMNET_OBJ_SCAN_ON_REQUEST);
    QSignalSpy changed(driver.get(), &cQtSoftKeyRecallDriver::valueChanged);
    // Written through the property system, the way QML does it.
    driver->setProperty("value", 1);
    driver->setValue(0);
    driver->setValue(5);
    driver->setValue(5);
    // The value reads 0 even after a write of 5, and no write raises valueChanged: the driver
    // passes key events on and keeps no state.
    EXPECT_EQ(driver->property("value").toInt(), 0);
    // The fourth byte is the key given to the constructor and the last is the state. Writing 5
    // sends 1, like writing 1.
    EXPECT_EQ(SentAtNextScan(), (std::vector<std::vector<UBYTE>>{
                                    {32, 32, 13, 5, 0, 0, 1},
                                    {32, 32, 13, 5, 0, 0, 0},
                                    {32, 32, 13, 5, 0, 0, 1},
                                    {32, 32, 13, 5, 0, 0, 1},
                                }));
    EXPECT_TRUE(SentAtNextScan().empty());
    EXPECT_EQ(changed.count(), 0);
    Destroy(driver);

    auto silent = Make<cQtSoftKeyRecallDriver>(UBYTE(2), CMNET_OBJ_SCAN_NONE);
    silent->setValue(1);
    EXPECT_TRUE(SentAtNextScan().empty()) << "a driver that is never scanned sends nothing";
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Ticking it directly bypasses the scan, so the empty link shows that the write was never
        // queued, not just left waiting.
        silent->ActionTick();
    }
    EXPECT_TRUE(mLink->Sent().empty()) << "not even when ticked by hand";
    Destroy(silent);
}

class FXPresetNameDriverTest : public DriverTestFixture
{
protected:
    // The console's store reply for an FX library: offline it renames the unit the library came from.
    void StorePreset(UBYTE unit, const char* name)
    {
        sLibrary record{};
        record.mHeader.mFields.mType = LIB_FX;
        // The copy is unchecked, so the name must fit mName together with its terminator.
        std::strcpy(record.mHeader.mFields.mName, name);
        std::vector<UBYTE> bytes = {
            DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY, unit, 1, UBYTE(10 + unit), 0};
        // Grows the header to its full length with zeros. It has to come before data() is taken
        // below, since resizing can move the buffer.
        bytes.resize(ParamMsg::kLength + LibImage::kMessageImageBytes);
        cLibrary::SerialiseToPayload(record, bytes.data() + ParamMsg::kLength, LibImage::kMessageImageBytes);
        mConsole->SendFromConsole(cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, true));
    }
    // The name changed in the mirror as a recall would, without a notice.
    void SetNameQuietly(UBYTE unit, const char* name)
    {
        QMutexLocker lock(&mSystem->DataLock());
        // A reference to the array, not a pointer, so sizeof gives the whole field. Clearing it
        // first removes the rest of a longer old name; a name that fills the field is left without
        // a terminator.
        UBYTE(&field)[sizeof sNVFXPreset::mName] = mSystem->GetNVData()->mData.mFXUnits[unit].mName;
        std::memset(field, 0, sizeof field);
        std::memcpy(field, name, std::min(std::strlen(name), sizeof field));
    }
    void Reassign(cQtFXPresetNameDriver& driver, UBYTE unit, bool enable)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.Reassign(unit, enable);
    }
};

TEST_F(FXPresetNameDriverTest, FollowsTheNameOfItsOwnUnit)
{
    // Set before the driver is made, so the constructor has to pick the name up by itself.
    SetNameQuietly(3, "Hall");
    auto unit3 = Make<cQtFXPresetNameDriver>(UBYTE(3), nullptr);
    auto unit5 = Make<cQtFXPresetNameDriver>(UBYTE(5), nullptr);
    EXPECT_EQ(unit3->text(), QStringLiteral("Hall"));
    EXPECT_EQ(unit5->property("text").toString(), QString()) << "a unit without a name reads empty";
    QSignalSpy changed3(unit3.get(), &cQtFXPresetNameDriver::textChanged);
    QSignalSpy changed5(unit5.get(), &cQtFXPresetNameDriver::textChanged);

    StorePreset(3, "My Plate");
    EXPECT_EQ(unit3->text(), QStringLiteral("My Plate"));
    EXPECT_EQ(changed3.count(), 1);
    EXPECT_EQ(changed5.count(), 0) << "every driver re-reads, but unit 5's name is unchanged";

    StorePreset(5, "Long Long Delay 18");
    EXPECT_EQ(unit5->text(), QStringLiteral("Long Long Delay 18"));
    EXPECT_EQ(changed3.count(), 1);

    // A name that fills its whole field ends at the field's end.
    SetNameQuietly(3, "0123456789012345678XYZ");
    // The quiet change told nobody, so this notice is what makes the driver read again.
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SCENE, 0, 0);
    EXPECT_EQ(unit3->text(), QStringLiteral("0123456789012345678"));
    Destroy(unit3);
    Destroy(unit5);
}

TEST_F(FXPresetNameDriverTest, DisabledItFollowsRecallsOnlyAndReassignedItReadsTheNewUnit)
{
    auto driver = Make<cQtFXPresetNameDriver>(UBYTE(3), nullptr);
    // Unit 9 is ignored because the driver is being disabled.
    Reassign(*driver, 9, false);
    EXPECT_EQ(driver->GetFxUnit(), 3) << "a disabled driver keeps its unit";
    StorePreset(3, "Missed");
    EXPECT_EQ(driver->text(), QString()) << "store replies are no longer heard";
    // The store reply had already renamed the unit in the mirror; the driver only learns of it
    // with this recall notice.
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0);
    EXPECT_EQ(driver->text(), QStringLiteral("Missed"));

    // Changed without a notice, so only the reassignment itself can bring the name in, with a
    // single signal.
    SetNameQuietly(7, "Chorus");
    QSignalSpy changed(driver.get(), &cQtFXPresetNameDriver::textChanged);
    Reassign(*driver, 7, true);
    EXPECT_EQ(driver->text(), QStringLiteral("Chorus"));
    EXPECT_EQ(changed.count(), 1);
    // Enabling it again also restored the store replies, now for unit 7.
    StorePreset(7, "Flanger");
    EXPECT_EQ(driver->text(), QStringLiteral("Flanger"));

    LogCapture log;
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Handed straight to the driver, under the lock because no system call is around it.
        // Comparing the full list of log texts shows that this destination produces one line and
        // nothing more.
        cCMNetMessage message = ParamMessage(DEST_FX, 12, 7, 0, 0, DEST_FX);
        driver->EntrypointMessage(message);
    }
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:23"});
    Destroy(driver);
}
