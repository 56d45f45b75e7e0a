// State record container: reading and writing the 128 KiB image, its checks, name and filter flags,
// and the small record accessors.
#include "NVData.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "KXV1SceneImporter.h"
#include "LittleEndian.h"
#include "RecordUpgrade.h"
#include "SceneMerge.h"
#include "StateImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

using namespace NVImage;

namespace {

// Holds one state record together with its raw image and converts between the two. Loading decodes
// an image into a scratch record, checks sentinels, checksum and version, and commits to the
// record after all of them pass; the raw image is replaced last. The accessors and setters work on
// the record alone, so the raw image lags behind until SerialiseScene rebuilds it. NVDataFromImage
// runs the same decoding without a lasting container and returns the record even when it was
// refused.
constexpr std::uint32_t kVersionMajorAllowedBits = 0xFE; // major 0 or 1: bits 1-7 of the low byte clear
constexpr std::uint32_t kVersionMajorMinorMask = 0xFFFF;
constexpr std::uint32_t kVersion2_0 = 0x0002;
constexpr UBYTE kFirstPrintable = 32;
constexpr UBYTE kLastPrintable = 126;
constexpr std::size_t kSceneNameMaxLength = 16;
constexpr unsigned kSocketTypeLocal = 1;
constexpr unsigned kSocketTypeDigital2 = 2;
constexpr unsigned kSocketTypeDigital4 = 4;
constexpr unsigned kBitsPerWord = 32;
// One bit stands for a pair of input channels, so a 32-bit word covers 64 channels.
constexpr unsigned kInputsPerStereoWord = 2 * kBitsPerWord;

// The range test comes first and keeps the array access in bounds; a bit beyond the words reads as
// clear. Within range, bit 37 is bit 5 of word 1.
bool TestBit(const std::uint32_t (&words)[kNumStereoWords], unsigned bit)
{
    return bit < kNumStereoWords * kBitsPerWord && (words[bit / kBitsPerWord] >> (bit % kBitsPerWord)) & 1u;
}

// A bit beyond the last word is ignored without notice; the other bits of the word are kept.
void PutBit(std::uint32_t (&words)[kNumStereoWords], unsigned bit, bool on)
{
    if (bit >= kNumStereoWords * kBitsPerWord)
        return;
    const std::uint32_t mask = 1u << (bit % kBitsPerWord);
    words[bit / kBitsPerWord] = on ? (words[bit / kBitsPerWord] | mask) : (words[bit / kBitsPerWord] & ~mask);
}

} // namespace

cNVData::cNVData()
{
    std::memset(&mData, 0, sizeof mData);
    std::memset(mRawImage, 0, sizeof mRawImage);
}

// The delegated constructor zeroes the record and the raw image first, so a refused image leaves
// both zeroed, with the reason in mErrorText.
cNVData::cNVData(const UBYTE* image) : cNVData()
{
    LoadImage(image, true);
}

cNVData::~cNVData() = default;

// The low byte is the major version and the next byte the minor. Major 0 and 1 pass with any
// minor, and major 2 just with minor 0: 1.7 is 0x0701 and passes the first test, while 2.1 is
// 0x0102 and fails both.
bool cNVData::IsVersionCompatible(const sNVData& record) const
{
    const std::uint32_t version = record.mHeader.mFields.mVersion;
    return (version & kVersionMajorAllowedBits) == 0 || (version & kVersionMajorMinorMask) == kVersion2_0;
}

// Just the version is taken from source; the fields that get upgraded are those of this object's
// own record.
void cNVData::UpgradeFromVersion(const sNVData& source, const sNVRecallFilter* filter)
{
    UpgradeRecordFromVersion(mData, source.mHeader.mFields.mVersion, filter);
}

void cNVData::MergeScene(const cNVDataBase* scene)
{
    const auto* record = dynamic_cast<const cNVData*>(scene);
    if (record == nullptr) {
        LOG_ERROR("cNVData::%s: no scene record", "MergeScene");
        return;
    }
    // The filter is copied because the merge is handed this object to change, and the filter must
    // not change halfway through.
    const sNVRecallFilter filter = mData.mSceneFilter;
    std::uint32_t result = 0;
    MergeSceneUnderFilter(*this, *record, filter, result);
}

// The self test avoids memcpy on overlapping memory. The raw image is not touched, so it keeps the
// old state until SerialiseScene runs.
void cNVData::AssignRecord(const sNVData& record)
{
    if (&record != &mData)
        std::memcpy(&mData, &record, sizeof mData);
}

// The layout decides where the checksum starts, and the sentinels tell the layout.
std::uint32_t cNVData::CalcImageCRC(const UBYTE* image) const
{
    const std::size_t start = HasCurrentSentinels(image) ? kCurrentCRCStart : kOtherCRCStart;
    return CalcSceneCRC(image, static_cast<int>(start));
}

// Record and raw image change together or not at all, since the bytes are stored after the
// decoding has been accepted.
bool cNVData::LoadImage(const UBYTE* image, bool testCRC)
{
    if (!DeserialiseSceneAndCatchExceptions(image, testCRC))
        return false;
    // Skipped when the caller passes this object's own buffer, which memcpy must not copy onto
    // itself.
    if (image != mRawImage)
        std::memcpy(mRawImage, image, sizeof mRawImage);
    return true;
}

// Decodes the stored image again, which drops record changes not yet serialised. The checksum is
// not tested.
bool cNVData::ReloadImage()
{
    return DeserialiseSceneAndCatchExceptions(mRawImage, false);
}

// Hands out the image as last loaded or serialised, without later record changes. The buffer must
// have room for the whole image.
void cNVData::CopyImage(UBYTE* out) const
{
    std::memcpy(out, mRawImage, sizeof mRawImage);
}

// The next decode on the same thread overwrites the contents, so the reference must not be kept
// across one.
sNVData& cNVData::ScratchRecord()
{
    // One per thread, made on first use: an image is decoded here and copied into the record only once
    // it has passed every check, so a refused image costs nothing stored and no allocation per image.
    thread_local const std::unique_ptr<sNVData> scratch = std::make_unique<sNVData>();
    return *scratch;
}

// Returns false in every case so that a check can log, store the error text and leave in one
// statement. Without a reason, the logged text is stored as the error.
bool cNVData::RefuseImage(const char* logged, const char* reason)
{
    LOG_ERROR("cNVData::DeserialiseScene: %s", logged);
    mErrorText = reason ? reason : logged;
    return false;
}

bool cNVData::DeserialiseScene(const UBYTE* image, bool testCRC)
{
    sNVData& scratch = ScratchRecord();
    // Fields an earlier-layout image cannot carry keep the record's values.
    std::memcpy(&scratch, &mData, sizeof scratch);
    // A refusal or an exception leaves here before the commit, so mData and mValid keep their
    // earlier values.
    if (!ReadImage(image, testCRC, scratch))
        return false;
    std::memcpy(&mData, &scratch, sizeof mData);
    mValid = 1;
    mErrorText.clear();
    return true;
}

// Decodes into the record given and then checks it, so after a refusal that record may already be
// overwritten. Refusals return false, but a bad checksum throws, and callers have to catch it.
bool cNVData::ReadImage(const UBYTE* image, bool testCRC, sNVData& record)
{
    if (image == nullptr)
        return RefuseImage("image is nullptr - invalid scene data");
    // The sentinels alone choose the decoder. A V1 image is also brought up to date here, before
    // the version check below looks at the record.
    if (HasV1Sentinels(image)) {
        cKXV1SceneImporter importer;
        importer.DeserialiseImage(record, image);
        UpgradeRecordFromVersion(record, record.mHeader.mFields.mVersion, nullptr);
    } else if (HasCurrentSentinels(image)) {
        DeserialiseStateImage(image, record);
    } else {
        return RefuseImage("No valid sentinels found - invalid scene data");
    }

    if (testCRC && !TestCheckSum(image)) {
        char text[64];
        std::snprintf(text, sizeof text, "Scene contains invalid checksum: 0x%x", ReadLE32(image + kCRCOffset));
        throw std::runtime_error(text);
    }
    if (!IsVersionCompatible(record)) {
        const UBYTE* version = record.mHeader.mBytes + kVersionOffset;
        char text[96];
        std::snprintf(text, sizeof text, "Incompatible NV Version %u.%u.%u.%u - invalid scene data", version[0],
                      version[1], version[2], version[3]);
        return RefuseImage("Incompatible NV Version - invalid scene data", text);
    }
    return true;
}

// Turns the checksum exception, and others derived from std::exception, into a plain false with
// the message kept in mErrorText.
bool cNVData::DeserialiseSceneAndCatchExceptions(const UBYTE* image, bool testCRC)
{
    try {
        return DeserialiseScene(image, testCRC);
    } catch (const std::exception& e) {
        LOG_ERROR("%s Msg:%s", "DeserialiseSceneAndCatchExceptions", e.what());
        mErrorText = e.what();
    }
    return false;
}

bool cNVData::TestCheckSum(const UBYTE* image) const
{
    if (image == nullptr) {
        LOG_ERROR("cNVData::%s image is nullptr", "TestCheckSum");
        return false;
    }
    const std::uint32_t computed = CalcImageCRC(image);
    const std::uint32_t stored = ReadLE32(image + kCRCOffset);
    if (computed == stored)
        return true;
    LOG_ERROR("cNVData::%s Bad Checksum Expected:0x%08X Found:%08X", "TestCheckSum", computed, stored);
    return false;
}

// Rebuilds the raw image from the record. It does nothing while mOnlineIgnoreData is set, and the
// old image then stays in place.
void cNVData::SerialiseScene()
{
    if (mOnlineIgnoreData)
        return;
    // The fill goes first so that bytes no later step writes hold a fixed value and not remains of
    // the previous image.
    std::memset(mRawImage, kFillByte, kFillSize);
    std::memcpy(mRawImage + kNameOffset, mData.mHeader.mFields.mName, kNameSize);
    SerialiseStateImage(mData, mRawImage);
    SerialiseHeader(mData.mHeader, mRawImage);
    // The start is picked from the sentinels in the image just written, by the same rule as
    // CalcImageCRC, so a later check covers the same range. The checksum has to come after the
    // other writes because it is computed from them.
    const std::size_t start = HasCurrentSentinels(mRawImage) ? kCurrentCRCStart : kOtherCRCStart;
    WriteLE32(mRawImage + kCRCOffset, CalcSceneCRC(mRawImage, static_cast<int>(start)));
}

// Null counts as an empty name. strncpy pads a short name with zeros, bytes outside 32 to 126
// become dots, and the last byte is forced to zero, which cuts a name that fills the field. A
// two-byte UTF-8 letter therefore turns into two dots.
void cNVData::SetName(const char* name)
{
    UBYTE* field = mData.mHeader.mFields.mName;
    std::strncpy(reinterpret_cast<char*>(field), name ? name : "", kNameSize);
    for (std::size_t i = 0; i < kNameSize; ++i) {
        if (field[i] != 0 && (field[i] < kFirstPrintable || field[i] > kLastPrintable))
            field[i] = '.';
    }
    field[kNameSize - 1] = 0;
}

// While mOnlineIgnoreData is set, the record gets the new name but the raw image keeps the old
// one.
void cNVData::Rename(const char* name)
{
    SetName(name);
    SerialiseScene();
}

std::string cNVData::GetSceneName() const
{
    const UBYTE* name = mData.mHeader.mFields.mName;
    // A first byte of 0xFF is taken as no name and gives an empty string.
    if (name[0] == 0xFF)
        return {};
    const char* text = reinterpret_cast<const char*>(name);
    // The bounded length copes with a missing terminator and cuts the result to 16 characters.
    return std::string(text, strnlen(text, kSceneNameMaxLength));
}

// One nonzero byte anywhere in the filter makes it active, so the scan needs no knowledge of its
// fields.
bool cNVData::ComputeRecallFilterActive() const
{
    const auto* bytes = reinterpret_cast<const UBYTE*>(&mData.mRecallFilter);
    for (std::size_t i = 0; i < sizeof mData.mRecallFilter; ++i) {
        if (bytes[i] != 0)
            return true;
    }
    return false;
}

void cNVData::UpdateRecallFilterFlag()
{
    mRecallFilterActive = ComputeRecallFilterActive() ? 1 : 0;
}

// While mOnlineIgnoreData is set, the answer is the flag stored by the last UpdateRecallFilterFlag
// call and does not follow later filter changes; otherwise it is worked out afresh.
bool cNVData::IsRecallFilterActive() const
{
    if (mOnlineIgnoreData)
        return mRecallFilterActive != 0;
    return ComputeRecallFilterActive();
}

// Unlike IsRecallFilterActive, the result comes from the filter bytes themselves in either mode,
// so it agrees with the copy in out.
bool cNVData::GetRecallFilter(sNVRecallFilter& out) const
{
    std::memcpy(&out, &mData.mRecallFilter, sizeof out);
    return ComputeRecallFilterActive();
}

bool cNVData::HasSentinels(const UBYTE* image, const std::size_t (&offsets)[kNumSentinels])
{
    if (image == nullptr)
        return false;
    // Sentinels are numbered from 1 and offsets from 0, hence n - 1. A single mismatch rejects the
    // layout.
    for (std::size_t n = 1; n <= kNumSentinels; ++n) {
        if (ReadLE32(image + offsets[n - 1]) != SentinelValue(n))
            return false;
    }
    return true;
}

bool cNVData::HasCurrentSentinels(const UBYTE* image)
{
    return HasSentinels(image, kCurrentSentinelOffsets);
}

bool cNVData::HasV1Sentinels(const UBYTE* image)
{
    return HasSentinels(image, kV1SentinelOffsets);
}

// The pointer leads into the live record, so writing through it changes the state. Unknown socket
// types and indexes past the end give null, which callers must test for.
sNVSocketPreamp* cNVData::GetPreampEntry(unsigned socketType, unsigned index)
{
    sNVSocketPreamps& preamps = mData.mSocketPreamps;
    switch (socketType) {
    case kSocketTypeLocal:
        return index < kNumLocalPreamps ? &preamps.mLocal[index] : nullptr;
    case kSocketTypeDigital2:
        return index < kNumDigitalPreamps ? &preamps.mType2[index] : nullptr;
    case kSocketTypeDigital4:
        return index < kNumDigitalPreamps ? &preamps.mType4[index] : nullptr;
    default:
        return nullptr;
    }
}

sNVSocketPreamp* cNVData::GetPreampEntryForSource(std::uint32_t packedSource)
{
    // Bits 16 to 23 hold the socket type and bits 0 to 7 the index: 0x00020005 is entry 5 of type
    // 2. The other bits are ignored.
    return GetPreampEntry((packedSource >> 16) & 0xFF, packedSource & 0xFF);
}

UBYTE* cNVData::GetDigitalSocketEntry(unsigned socketType, unsigned index)
{
    if (index >= kNumDigitalSockets)
        return nullptr;
    switch (socketType) {
    case kSocketTypeDigital2:
        return &mData.mDigitalSockets.mType2[index];
    case kSocketTypeDigital4:
        return &mData.mDigitalSockets.mType4[index];
    default:
        return nullptr;
    }
}

// Answers true just for the even channel of a pair: channel 6 tests bit 3, while channel 7 gives
// false whatever that bit holds.
bool cNVData::IsInputStereoPair(unsigned channel) const
{
    return channel % 2 == 0 && channel < kNumStereoWords * kInputsPerStereoWord &&
           TestBit(mData.mConfig.mInputStereo, channel / 2);
}

// Either channel of the pair may be named, as 6 and 7 both lead to bit 3. The change goes into the
// record passed in, not into mData.
void cNVData::SetInputStereoPair(unsigned channel, bool on, sNVData& record)
{
    if (channel < kNumStereoWords * kInputsPerStereoWord)
        PutBit(record.mConfig.mInputStereo, channel / 2, on);
}

bool cNVData::IsMixStereo(unsigned channel) const
{
    // The first test keeps the unsigned subtraction from wrapping for channels below the mixes.
    return channel >= kFirstMixChannel && TestBit(mData.mConfig.mMixStereo, channel - kFirstMixChannel);
}

// Takes a mix number counted from 0, whereas IsMixStereo takes a channel number.
void cNVData::SetMixStereo(unsigned mix, bool on, sNVData& record)
{
    PutBit(record.mConfig.mMixStereo, mix, on);
}

// On an index past the end, out is left untouched and the result is false.
bool cNVData::CopyDCAOut(unsigned dca, sNVDCA& out) const
{
    if (dca >= kNumDCAs)
        return false;
    out = mData.mDCAs[dca];
    return true;
}

bool cNVData::CopyDCAIn(unsigned dca, const sNVDCA& in)
{
    if (dca >= kNumDCAs)
        return false;
    mData.mDCAs[dca] = in;
    return true;
}

bool cNVData::CopyMuteGroupOut(unsigned group, sNVMuteGroup& out) const
{
    if (group >= kNumMuteGroups)
        return false;
    out = mData.mMuteGroups[group];
    return true;
}

bool cNVData::CopyMuteGroupIn(unsigned group, const sNVMuteGroup& in)
{
    if (group >= kNumMuteGroups)
        return false;
    mData.mMuteGroups[group] = in;
    return true;
}

void cNVData::CopyConfigBytes(UBYTE* out, std::size_t length) const
{
    // A longer request is cut to the bytes that exist, and the rest of out is not written.
    std::memcpy(out, mData.mConfig.mBytes, std::min(length, kNumConfigBytes));
}

// Treats the two bit arrays as one run: input words first, then mix words, and 0 for an index
// beyond both.
uint32_t cNVData::GetConfigWord(std::size_t index) const
{
    if (index < kNumStereoWords)
        return mData.mConfig.mInputStereo[index];
    if (index < 2 * kNumStereoWords)
        return mData.mConfig.mMixStereo[index - kNumStereoWords];
    return 0;
}

void cNVData::CopyConfigBytesIn(const UBYTE (&in)[kNumConfigBytes])
{
    // The parameter is a reference to an array, so sizeof gives the full array size and not that
    // of a pointer.
    std::memcpy(mData.mConfig.mBytes, in, sizeof in);
}

void cNVData::CopyInputStereoWordsOut(std::uint32_t (&out)[kNumStereoWords]) const
{
    std::memcpy(out, mData.mConfig.mInputStereo, sizeof out);
}

void cNVData::CopyInputStereoWordsIn(const std::uint32_t (&in)[kNumStereoWords])
{
    std::memcpy(mData.mConfig.mInputStereo, in, sizeof in);
}

void cNVData::CopyMixStereoWordsOut(std::uint32_t (&out)[kNumStereoWords]) const
{
    std::memcpy(out, mData.mConfig.mMixStereo, sizeof out);
}

void cNVData::CopyMixStereoWordsIn(const std::uint32_t (&in)[kNumStereoWords])
{
    std::memcpy(mData.mConfig.mMixStereo, in, sizeof in);
}

sNVData NVDataFromImage(const UBYTE* image, bool* valid)
{
    // On the heap: the scratch object with its raw image is too large for a worker thread's stack. The
    // converted record is answered even when refused: the show recall tests its version itself.
    const auto scratch = std::make_unique<cNVData>();
    bool accepted = false;
    try {
        // Decodes straight into mData without the commit step of DeserialiseScene. A bad checksum
        // throws after decoding, so accepted stays false while the record already holds the
        // fields.
        accepted = scratch->ReadImage(image, true, scratch->mData);
    } catch (const std::exception& e) {
        LOG_ERROR("%s Msg:%s", "DeserialiseSceneAndCatchExceptions", e.what());
    }
    if (valid)
        *valid = accepted;
    return scratch->mData;
}
