// The driver design shared by the soft keys and the soft rotaries: a copy of all 32 records for the
// managers, batches of edited records sent one message per record at the next scan, and a report of
// every record the console changes. A console change or recall drops whatever is still pending.
#pragma once

#include "KXTypes.h"
#include "MessageTypes.h"
#include "NVMixerBlocks.h"
#include "RvDriverBase.h"
#include "SoftKeyRecipient.h"
#include "SoftRotaryRecipient.h"

#include <QMutex>

#include <cstddef>
#include <vector>

class cRecipientBase;

// Soft keys: one 7-byte parameter message per key.
struct sSoftKeyRecords {
    using tRecord = sNVSoftKey;
    static constexpr UBYTE kDest = DEST_SOFTKEY;
    static constexpr UBYTE kParam = PARAM_SOFTKEY_ASSIGN;
    static constexpr std::size_t kCount = cSoftKeyRecipient::kNumKeys;
    static constexpr std::uint32_t kMessageLength = ParamMsg::kLength;
    static constexpr bool kLongFrame = false;
    static void Fill(const tRecord& record, UBYTE index, UBYTE* payload);
};

// Soft rotaries: one 8-byte message per rotary, sent as a long frame.
struct sSoftRotaryRecords {
    using tRecord = sNVSoftRotary;
    static constexpr UBYTE kDest = DEST_SOFTROTARY;
    static constexpr UBYTE kParam = PARAM_SOFTROTARY_SETTINGS;
    static constexpr std::size_t kCount = cSoftRotaryRecipient::kNumRotaries;
    static constexpr std::uint32_t kMessageLength =
        cSoftRotaryRecipient::kSettingsOffset + sizeof(sNVSoftRotary::mSettings);
    static constexpr bool kLongFrame = true;
    static void Fill(const tRecord& record, UBYTE index, UBYTE* payload);
};

template <class Records> class cSoftRecordDriverBase : public cRvDriverBase
{
public:
    using tRecord = typename Records::tRecord;
    static constexpr std::size_t kCount = Records::kCount;

    // One edited record of a batch.
    struct sChange {
        tRecord mRecord;
        UBYTE mIndex;
    };

    // Callers hold the data lock: the driver subscribes to every record and the global recalls.
    explicit cSoftRecordDriverBase(eCMNetObjectScanStyle style);

    void EntrypointMessage(cCMNetMessage& message) override;
    // Sends the pending batches in the order applied, each record with its change report.
    void ActionTick() override;

protected:
    // All records, record 0 first, read from the mirror under the data lock.
    void CopyRecords(tRecord (&records)[kCount]) const;
    // Queued under the driver's mutex; asks for one scan even when empty.
    void ApplyChanges(const std::vector<sChange>& changes);

    // Called on the system-call thread (and at construction for the buffer).
    virtual void RecordChanged(UBYTE index, const tRecord& record) = 0;
    virtual void BufferChanged() = 0;

private:
    void DropPending();

    QMutex mMutex;
    std::vector<sChange> mPending;
    std::vector<sChange> mSending; // the tick's batch; keeps its capacity between ticks
    cRecipientBase* mRecipient = nullptr;
};

extern template class cSoftRecordDriverBase<sSoftKeyRecords>;
extern template class cSoftRecordDriverBase<sSoftRotaryRecords>;
