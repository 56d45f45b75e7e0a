// Soft-key LED driver: compares each state block with the last one and reports what changed.
#include "SoftKeyLedDriverBase.h"

#include "CMNet2System.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

#include <algorithm>

namespace {

// Splits each lamps message into hook calls for the parts that differ from the stored copy: the
// DCA PAFL word first, then the watched PAFL bytes, then the soft-key LEDs. The stored copy starts
// at zero, so the first message reports only what is not zero. Each hook runs before its new value
// is stored, so the order of those two steps must stay.
constexpr int kBitsPerByte = 8;

// Keeps the range inside the 32-byte state arrays, which the message loop indexes without a
// further check: byte 37 becomes 32 and a negative one 0.
int ClampByte(int byte)
{
    return std::clamp(byte, 0, static_cast<int>(PaflLedBlock::kBitBytes));
}

} // namespace

// The start rounds down and the end rounds up, so elements 4 to 20 give bytes 0, 1 and 2 with an
// end byte of 3. Hooks may therefore report bits just outside the requested range.
cSoftKeyLedDriverBase::cSoftKeyLedDriverBase(int firstElement, int endElement)
    : cRvDriverBase(CMNET_OBJ_SCAN_NONE), mFirstByte(ClampByte(firstElement / kBitsPerByte)),
      mEndByte(ClampByte((endElement + kBitsPerByte - 1) / kBitsPerByte))
{
    AddEntrypoint(DEST_REGISTRY, REGISTRY_INFORM_LAMPS, 0);
}

void cSoftKeyLedDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    using namespace PaflLedBlock;
    if (message.mType != MV_MT_LAMPS)
        return;
    if (message.GetLength() < kLength) {
        LOG_ERROR("cSoftKeyLedDriverBase::EntrypointMessage Unexpected Length:%u", message.GetLength());
        return;
    }
    const UBYTE* data = message.BytesAt(0, kLength);
    if (data == nullptr)
        return;
    const std::uint32_t word = message.Word32At(kDcaPaflWord);
    if (word != mDcaPafl) {
        DcaPaflChanged(word);
        mDcaPafl = word;
    }
    for (int i = mFirstByte; i < mEndByte; ++i) {
        const UBYTE pafl = data[kPaflBits + i];
        const UBYTE dcaPafl = data[kDcaPaflBits + i];
        // Either byte changing gives one call that carries both.
        if (pafl != mPafl[i] || dcaPafl != mDcaPaflBits[i]) {
            PaflElementChanged(UBYTE(i), pafl, dcaPafl);
            mPafl[i] = pafl;
            mDcaPaflBits[i] = dcaPafl;
        }
    }
    for (std::size_t key = 0; key < kSoftKeys; ++key) {
        const UBYTE led = data[kSoftKeyLeds + key];
        if (led != mSoftKeys[key]) {
            SoftKeyChanged(UBYTE(key), led);
            mSoftKeys[key] = led;
        }
    }
}

void cSoftKeyLedDriverBase::DcaPaflChanged(std::uint32_t word)
{
    LOG_ERROR("%s(0x%04X) Override Me!", "DcaPaflChanged", word);
}

void cSoftKeyLedDriverBase::PaflElementChanged(UBYTE byteIndex, UBYTE pafl, UBYTE dcaPafl)
{
    LOG_ERROR("%s(0x%02X, 0x%02X, %d) Override Me!", "PaflElementChanged", byteIndex, pafl, dcaPafl);
}

void cSoftKeyLedDriverBase::SoftKeyChanged(UBYTE key, UBYTE led)
{
    LOG_ERROR("%s(0x%02X, %d) Override Me!", "SoftKeyChanged", key, led);
}
