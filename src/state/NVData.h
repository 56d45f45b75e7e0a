// The object that holds one console state record together with its 128 KiB state image: the live
// mirror, each stored scene, scratch records and the model default states.
#pragma once

#include "NVDataBase.h"
#include "NVRecord.h"

#include <cstddef>
#include <string>

class cSocketMapperObjectBase;

class cNVData : public cNVDataBase
{
public:
    // Zeroed record, invalid, both flags clear, empty error text.
    cNVData();
    // A zeroed record that then loads image with the checksum test on (LoadImage).
    explicit cNVData(const UBYTE* image);
    cNVData(const cNVData& other) = default;
    cNVData& operator=(const cNVData& other) = default;
    ~cNVData() override;

    bool IsVersionCompatible(const sNVData& record) const override;
    void UpgradeFromVersion(const sNVData& source, const sNVRecallFilter* filter) override;
    void MergeScene(const cNVDataBase* scene) override;
    // Image-level messages: the whole-state sync reply (type 4), and for a parameter message the
    // initialise notice (0), show and scene recall images (2, 3) and paste or reset blocks (5). A
    // message shorter than its block is refused (logged) and changes nothing.
    void EntrypointMessage(cCMNetMessage& message) override;
    std::uint32_t CalcImageCRC(const UBYTE* image) const override;
    void CopyConfigBytes(UBYTE* out, std::size_t length) const override;
    // Words 0-3: input stereo links, 4-7: mix stereo bits.
    uint32_t GetConfigWord(std::size_t index) const override;

    // Every read of an image decodes it into a scratch record first and commits the record, the valid
    // flag (and, for LoadImage, the raw image) only when the sentinels, the checksum (when tested) and
    // the version pass. A refused image leaves all of them exactly as they were, logs one line and
    // keeps the reason as the error text. Each answers whether the image was accepted.
    bool LoadImage(const UBYTE* image, bool testCRC);
    // Reads the raw image again, without the checksum test.
    bool ReloadImage();
    // Copies the raw image (NVImage::kImageSize bytes) out.
    void CopyImage(UBYTE* out) const;
    // Reads an image into the record; throws std::runtime_error on a checksum mismatch.
    bool DeserialiseScene(const UBYTE* image, bool testCRC);
    // The catching boundary around DeserialiseScene: a thrown reason becomes the error text.
    bool DeserialiseSceneAndCatchExceptions(const UBYTE* image, bool testCRC);
    bool TestCheckSum(const UBYTE* image) const;
    // Reads a scene or show image (NVImage::kImageSize bytes) over the record without the checksum test,
    // rebuilds the channel layout table from it and drops mic-mixer assignments it no longer allows.
    // A refused image changes nothing (logged, false).
    bool ApplySceneImage(const UBYTE* image);
    // Every mic-mixer slot whose channel is stereo or absent from the layout gets no channel.
    void ClearInvalidAmmAssignments();
    static void SceneDeserialisationError(const char* reason);
    // Writes the record into the raw image (not while OnlineIgnoreData is set).
    void SerialiseScene();

    void SetName(const char* name);
    void Rename(const char* name);
    std::string GetSceneName() const;

    void UpdateRecallFilterFlag();
    bool IsRecallFilterActive() const;
    bool GetRecallFilter(sNVRecallFilter& out) const;

    static bool HasCurrentSentinels(const UBYTE* image);
    static bool HasV1Sentinels(const UBYTE* image);

    bool IsValid() const override { return mValid != 0; }
    const sNVData* GetRecord() const override { return &mData; }
    void AssignRecord(const sNVData& record) override;
    void SetValid(bool valid) { mValid = valid ? 1 : 0; }
    bool IsOnlineIgnoreData() const { return mOnlineIgnoreData != 0; }
    void SetOnlineIgnoreData(bool ignore) { mOnlineIgnoreData = ignore ? 1 : 0; }
    // The cached answer of IsRecallFilterActive while OnlineIgnoreData is set.
    void SetRecallFilterActive(bool active) { mRecallFilterActive = active ? 1 : 0; }
    const std::string& GetErrorText() const { return mErrorText; }

    // Record accessors; null where the arguments name nothing.
    sNVSocketPreamp* GetPreampEntry(unsigned socketType, unsigned index);
    // Packed source: socket type in bits 16-23, socket index in the low byte.
    sNVSocketPreamp* GetPreampEntryForSource(std::uint32_t packedSource);
    UBYTE* GetDigitalSocketEntry(unsigned socketType, unsigned index);

    // An even input channel whose pair (channel, channel + 1) is linked.
    bool IsInputStereoPair(unsigned channel) const;
    static void SetInputStereoPair(unsigned channel, bool on, sNVData& record);
    // A mix channel (72 and above) that is stereo.
    bool IsMixStereo(unsigned channel) const;
    static void SetMixStereo(unsigned mix, bool on, sNVData& record);

    bool CopyDCAOut(unsigned dca, sNVDCA& out) const;
    bool CopyDCAIn(unsigned dca, const sNVDCA& in);
    bool CopyMuteGroupOut(unsigned group, sNVMuteGroup& out) const;
    bool CopyMuteGroupIn(unsigned group, const sNVMuteGroup& in);
    void CopyConfigBytesIn(const UBYTE (&in)[NVImage::kNumConfigBytes]);
    void CopyInputStereoWordsOut(std::uint32_t (&out)[NVImage::kNumStereoWords]) const;
    void CopyInputStereoWordsIn(const std::uint32_t (&in)[NVImage::kNumStereoWords]);
    void CopyMixStereoWordsOut(std::uint32_t (&out)[NVImage::kNumStereoWords]) const;
    void CopyMixStereoWordsIn(const std::uint32_t (&in)[NVImage::kNumStereoWords]);
    // One channel record to or from its image form; false for a channel beyond the record.
    bool SerialiseChannelRecord(unsigned channel, UBYTE* out) const;
    bool DeserialiseChannelRecord(const UBYTE* in, unsigned channel);
    // Copies a 13-byte MIDI strip entry with its byte 6 cleared.
    static void CopyMidiStripEntry(const UBYTE* entry, UBYTE* out);

    // Applies a library image of length bytes to a channel (an FX unit for an FX library). A library
    // shorter than its header and data part, an unexpected type, or a channel or FX unit beyond the
    // record is refused (logged, false) and nothing is written.
    bool DeserialiseLibrary(const UBYTE* image, std::size_t length, UBYTE channel, std::uint32_t type);
    // Applies a paste or reset block of length bytes (eCPRType type); refusals are logged. May throw.
    void DeserialisePasteReset(const UBYTE* block, std::size_t length, UBYTE type, UWORD index);
    static void LibraryDeserialisationError(const char* reason);
    static void CopyPasteResetDeserialisationError(const char* reason);

    // Factory defaults. variant 1 selects the second variant of every table. Channels and the mic
    // mixer come from the reference record; local inputs are routed where the socket mapper has the
    // socket; the process-wide channel layout table is rebuilt from the new configuration. The forms
    // without a reference record and socket mapper take those of the published protocol system
    // (logged and nothing done when there is none).
    void InitialiseDefaults(std::uint32_t variant, std::uint32_t boxID);
    void InitialiseDefaults(std::uint32_t variant, std::uint32_t boxID, const cNVData& reference,
                            cSocketMapperObjectBase* sockets);
    // Mix types 3 to 7 (group, aux, main, matrix, FX send); other types change nothing.
    void ResetMixForType(std::uint32_t variant, unsigned mix, unsigned type);
    void ResetSendsForMixType(std::uint32_t variant, unsigned mix, unsigned type, bool clearOn);
    void ResetMixSendForType(std::uint32_t variant, unsigned source, unsigned mix, unsigned type, bool clearOn);
    void DefaultMixSetup(std::uint32_t variant);
    void DefaultRoutingSetup(std::uint32_t variant, std::uint32_t boxID);
    void DefaultRoutingSetup(std::uint32_t variant, std::uint32_t boxID, cSocketMapperObjectBase* sockets);
    // One channel record from the reference record, with its name and source route 0 cleared.
    void ResetChannelFromReference(unsigned channel);
    void ResetChannelFromReference(unsigned channel, const cNVData& reference);
    // Zeroes the record and writes its fourteen sentinels and the header of a current-layout record.
    void InitialiseEmptyRecord();

    sNVData mData;

private:
    static bool HasSentinels(const UBYTE* image, const std::size_t (&offsets)[NVImage::kNumSentinels]);
    static sNVData& ScratchRecord();
    // Converts image into record and checks it; false (or the checksum's runtime_error) when refused,
    // with record then holding whatever was converted.
    bool ReadImage(const UBYTE* image, bool testCRC, sNVData& record);
    friend sNVData NVDataFromImage(const UBYTE* image, bool* valid);
    // Logs the refusal and keeps reason (logged when null) as the error text; answers false.
    bool RefuseImage(const char* logged, const char* reason = nullptr);
    static const cNVData* PublishedReferenceRecord();
    void ApplyMixTypeSettings(std::uint32_t variant, unsigned mix, unsigned type);
    void WriteDefaultHeader();
    bool ComputeRecallFilterActive() const;

    UBYTE mValid = 0;
    UBYTE mRawImage[NVImage::kImageSize];
    UBYTE mOnlineIgnoreData = 0;
    UBYTE mRecallFilterActive = 0;
    std::string mErrorText;
};

// Converts an image into a record through a zeroed scratch record (the show-recall converter).
// valid, when given, tells whether the image was accepted (sentinels, checksum and version).
sNVData NVDataFromImage(const UBYTE* image, bool* valid = nullptr);
