// The PAFL and soft-key LED states the console broadcasts, split into one notification per changed
// element: the DCA PAFL word, each watched byte of PAFL bits, each soft key's LED.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

#include <cstddef>
#include <cstdint>

// Layout of the PAFL and LED state block (a lamps message told on destination 0).
namespace PaflLedBlock {
constexpr std::size_t kDcaPaflWord = 0;
constexpr std::size_t kPaflBits = 4;
constexpr std::size_t kDcaPaflBits = 36;
constexpr std::size_t kSoftKeyLeds = 68;
constexpr std::size_t kBitBytes = 32;
constexpr std::size_t kSoftKeys = 32;
constexpr std::size_t kLength = kSoftKeyLeds + kSoftKeys;
} // namespace PaflLedBlock

class cSoftKeyLedDriverBase : public cRvDriverBase
{
public:
    // Watches PAFL elements firstElement up to endElement (bytes firstElement / 8 to endElement / 8
    // rounded up). Callers hold the data lock: the driver subscribes.
    cSoftKeyLedDriverBase(int firstElement, int endElement);

    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cSoftKeyLedDriverBase"; }

protected:
    virtual void DcaPaflChanged(std::uint32_t word);
    // byteIndex: the PAFL byte (elements 8 x byteIndex to 8 x byteIndex + 7) and its DCA-PAFL byte.
    virtual void PaflElementChanged(UBYTE byteIndex, UBYTE pafl, UBYTE dcaPafl);
    virtual void SoftKeyChanged(UBYTE key, UBYTE led);

    int FirstByte() const { return mFirstByte; }
    int EndByte() const { return mEndByte; }
    // The stored states, still the previous ones while a hook runs.
    std::uint32_t StoredDcaPafl() const { return mDcaPafl; }
    UBYTE StoredPafl(std::size_t byteIndex) const { return mPafl[byteIndex]; }
    UBYTE StoredDcaPaflBits(std::size_t byteIndex) const { return mDcaPaflBits[byteIndex]; }

private:
    int mFirstByte;
    int mEndByte;
    std::uint32_t mDcaPafl = 0;
    UBYTE mPafl[PaflLedBlock::kBitBytes]{};
    UBYTE mDcaPaflBits[PaflLedBlock::kBitBytes]{};
    UBYTE mSoftKeys[PaflLedBlock::kSoftKeys]{};
};
