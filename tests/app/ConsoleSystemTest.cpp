// The start-up build of the console system: the recipient table, the offline responders, the default
// scenes and the records, all from the generated model data files.
#include "CreateConsoleSystem.h"

#include "CMNet2System.h"
#include "DestinationResponder.h"
#include "GangManagerFilteredResponder.h"
#include "KXMessageResponder.h"
#include "ModelDataFiles.h"
#include "NVData.h"
#include "NetworkConnection.h"
#include "NullRecipient.h"
#include "QtBoxInfo.h"
#include "SceneManager.h"
#include "SceneManagerRecipient.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Builds a complete system for each test with CreateConsoleSystem and owns it in mSystem. The
// system can also be reached globally through GetCMNet2System(), so a test works on the fixture's
// system and does not build a second one beside it.
class ConsoleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override { mSystem.reset(CreateConsoleSystem()); }
    void TearDown() override
    {
        // The network connection exists once the system has been created but is not owned by
        // mSystem. It is deleted separately, and before the system, so that no instance is carried
        // over into the next test.
        cNetworkConnection::DeleteInstance();
        mSystem.reset();
    }

    std::unique_ptr<cCMNet2System> mSystem;
};

// Reads a file from the Qt resources, which the ":/" prefix selects. A file that cannot be opened
// gives an empty vector, which shows up as a mismatch because ImageOf returns kImageSize bytes.
std::vector<UBYTE> ResourceImage(const char* name)
{
    QFile file(QStringLiteral(":/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<UBYTE>(bytes.begin(), bytes.end());
}

std::vector<UBYTE> ImageOf(const cNVData& record)
{
    // Sized in full beforehand, because CopyImage receives only a pointer and cannot tell how much
    // room there is.
    std::vector<UBYTE> image(NVImage::kImageSize);
    record.CopyImage(image.data());
    return image;
}

} // namespace

// Goes through every destination number and not just the listed ones, so a recipient in a slot
// that should be unused is found as well. Number 6, for instance, is not in the table and must
// hold a cNullRecipient.
TEST_F(ConsoleSystemTest, EveryDestinationHoldsItsRecipientAndTheRestTheNullRecipient)
{
    const std::map<int, const char*> table = {
        {0, "cRegistryRecipient/cCMNet2System"},
        {1, "cMixerConfigRecipient"},
        {2, "cSceneManagerRecipient"},
        {3, "cSceneFilterRecipient"},
        {4, "cLibraryManagerRecipient"},
        {5, "cShowManagerRecipient"},
        {7, "cMixerRecipient"},
        {9, "cLayerRecipient"},
        {11, "cRoutingRecipient"},
        {12, "cPreampRecipient"},
        {13, "cPreampModelRecipient"},
        {14, "cHighLowPassFilterRecipient"},
        {15, "cGateRecipient"},
        {16, "cInsertRecipient"},
        {17, "cPEQRecipient"},
        {18, "cGEQRecipient"},
        {19, "cCompRecipient"},
        {20, "cDelayRecipient"},
        {21, "cMonitorRecipient"},
        {22, "cAMMRecipient"},
        {23, "cFXRecipient"},
        {24, "cNameAndColorRecipient"},
        {25, "cKXDriveUSB"},
        {26, "cKXDriveHost"},
        {29, "cKXDriveStereoRecipient"},
        {30, "cKXDriveMultitrackRecipient"},
        {31, "cMidiRecipient"},
        {32, "cSoftKeyRecipient"},
        {33, "cSoftRotaryRecipient"},
        {35, "cUserPermissionsRecipient"},
        {36, "cSurfaceOptionsRecipient"},
        {37, "cCopyPasteResetRecipient"},
        {38, "cOmniPortManagerRecipient"},
        {39, "cDiagnosticsRecipient"},
        {40, "cChannelMetersManagerRecipient"},
        {41, "cPortBPlusRecipient"},
        {45, "cGangManagerRecipient"},
        {46, "cDigitalSocketRecipient"},
        {50, "cRTARecipient"},
        {52, "cKXControlRecipient"},
    };
    // Destination 0 is the system itself and not a separate object.
    EXPECT_EQ(mSystem->GetRecipient(0), mSystem.get());
    for (int dest = 0; dest < kNumberOfDestinations; ++dest) {
        SCOPED_TRACE(dest);
        cRecipientBase* recipient = mSystem->GetRecipient(dest);
        // Unused slots hold an object too, so a null pointer is an error for any number. The
        // ASSERT also protects the calls through the pointer below.
        ASSERT_NE(recipient, nullptr);
        if (const auto it = table.find(dest); it != table.end()) {
            EXPECT_STREQ(recipient->GetClassName(), it->second);
            EXPECT_TRUE(mSystem->IsDestinationValid(dest));
        } else {
            EXPECT_NE(dynamic_cast<cNullRecipient*>(recipient), nullptr) << recipient->GetClassName();
            EXPECT_FALSE(mSystem->IsDestinationValid(dest));
        }
    }
}

TEST_F(ConsoleSystemTest, TheSystemIsPublishedWithTheOfflineResponders)
{
    EXPECT_EQ(GetCMNet2System(), mSystem.get());
    EXPECT_NE(cNetworkConnection::ExistingInstance(), nullptr);
    auto* boxInfo = dynamic_cast<cQtBoxInfo*>(mSystem->GetBoxInfo());
    ASSERT_NE(boxInfo, nullptr);
    // With no QObject parent, the box info is not deleted by Qt's object tree.
    EXPECT_EQ(boxInfo->parent(), nullptr);
    QSignalSpy changed(boxInfo, &cQtBoxInfo::BoxInfoChanged);
    mSystem->SetBoxInfo(BOXID_DESK_C2, 2, 0, 3, 98223, 0);
    // One SetBoxInfo call carries several values but must send a single change signal.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(boxInfo->GetBoxID(), BOXID_DESK_C2);

    auto* responder = dynamic_cast<cKXMessageResponder*>(mSystem->GetMessageResponder());
    ASSERT_NE(responder, nullptr);
    // The order does not matter, since the list is only searched. Destination 45, the gang
    // manager, is absent although it has a recipient: its responder is a filtered one, checked
    // after the loop.
    const std::vector<int> answered = {19, 15, 24, 37, 1, 7, 2, 4, 23, 21, 16, 50};
    for (int dest = 0; dest < kNumberOfDestinations; ++dest) {
        const bool expected = std::find(answered.begin(), answered.end(), dest) != answered.end();
        cDestinationResponder* destResponder = responder->GetResponder(static_cast<UBYTE>(dest));
        EXPECT_EQ(destResponder != nullptr, expected) << dest;
        if (destResponder) {
            EXPECT_EQ(destResponder->GetDestination(), static_cast<std::uint32_t>(dest));
        }
    }
    ASSERT_EQ(responder->GetFilteredResponderCount(), 1u);
    EXPECT_NE(dynamic_cast<cGangManagerFilteredResponder*>(responder->GetFilteredResponder(0)), nullptr);
}

// Follows the data from the resource files into the records, comparing both the images and the
// structures in memory.
TEST_F(ConsoleSystemTest, RecordsAndDefaultScenesComeFromTheModelDataFiles)
{
    // The loaded file is the reference record, and the live record starts as its copy.
    const std::vector<UBYTE> start = ResourceImage(ModelData::kStartRecordFile);
    // A missing resource gives size 0 and stops the test here, before the comparisons.
    ASSERT_EQ(start.size(), NVImage::kImageSize);
    const auto& reference = static_cast<const cNVData&>(*mSystem->GetReferenceRecord());
    EXPECT_TRUE(reference.IsValid());
    EXPECT_EQ(ImageOf(reference), start);
    EXPECT_TRUE(mSystem->GetNVData()->IsValid());
    // memcmp also covers padding bytes, so it demands an exact copy and not just equal fields.
    EXPECT_EQ(std::memcmp(&mSystem->GetNVData()->mData, &reference.mData, sizeof(sNVData)), 0);
    EXPECT_EQ(mSystem->GetNVData()->mData.mHeader.mFields.mBoxID, BOXID_DESK_C3);

    // The static_cast does no check at run time, so it relies on this destination holding the
    // scene manager recipient.
    auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    for (const ModelData::sModelDataFile& file : ModelData::kFiles) {
        SCOPED_TRACE(file.mName);
        // Box id 14 has no look-up of its own: it answers the box-13 scene.
        if (file.mBoxID == BOXID_DESK_C4)
            continue;
        const cNVData* scene = scenes->GetSceneByBoxID(file.mBoxID);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->IsValid());
        EXPECT_EQ(scene->mData.mHeader.mFields.mBoxID, file.mBoxID);
        EXPECT_EQ(ImageOf(*scene), ResourceImage(file.mName));
        // The record too, also for the start file's scene, which is a copy of the start record.
        auto read = std::make_unique<cNVData>();
        // Reads the same file again into a separate record; 0 means success. The registered scene
        // must then match it in every byte of sNVData.
        ASSERT_EQ(cSceneManager::InitSceneFromResource(read.get(), QString::fromLatin1(file.mName)), 0);
        EXPECT_EQ(std::memcmp(&scene->mData, &read->mData, sizeof(sNVData)), 0);
    }
}
