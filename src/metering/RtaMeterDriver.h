// The analyser's band levels as one display needs them: each analyser message is copied into raw
// arrays on the system-call thread under a short band lock, and a hand-over to the GUI thread (at most
// one pending, however many messages arrive meanwhile) turns the latest into gains there, which the
// analyser graphs read without a lock.
#pragma once

#include "KXTypes.h"
#include "LatestDataHandOver.h"
#include "RvDriverBase.h"

#include <QObject>

#include <array>
#include <mutex>
#include <vector>

class cCMNetMessage;

class cRtaMeterDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    enum eView { VIEW_LEFT = 0, VIEW_RIGHT = 1, VIEW_MONO = 2 };
    static constexpr int kViewCount = 3;
    static constexpr UWORD kBands = 61;
    static constexpr GAIN kMinusInfinity = -32767;
    static constexpr UBYTE kNoDominantBand = 255;
    // The last byte a driver reads lies below this length.
    static constexpr uint32_t kMessageLength = 1338;
    // Levels from byte 816 and maxima one half (264 bytes) further; four arrays of 33 words per half.
    static constexpr UWORD kLevelsStart = 816;
    static constexpr UWORD kHalfBytes = 264;
    static constexpr UWORD kArrayBytes = 66;

    // The byte position of word `word` of level array `array`.
    static constexpr UWORD LevelPosition(int array, int word)
    {
        return static_cast<UWORD>(kLevelsStart + kArrayBytes * array + 2 * word);
    }

    // The owner deletes the driver under the data lock.
    ~cRtaMeterDriver() override;

    UWORD bandCount() const { return mBandCount; }

    // GUI thread only: the copies written by SetGainsInGuiSlot.
    const SWORD* GuiLevels(eView view) const { return mViews[view].mGuiLevel.data(); }
    const SWORD* GuiMaxima(eView view) const { return mViews[view].mGuiMax.data(); }
    UBYTE GuiDominantBand(eView view) const { return mViews[view].mGuiDominantBand; }

    // System-call thread, under the data lock.
    void EntrypointMessage(cCMNetMessage& message) override;

public slots:
    void SetGainsInGuiSlot();

signals:
    // On the GUI thread, when new raw values wait.
    void SetGainsInGuiSignal();
    void GuiGainsUpdated();

protected:
    // The caller holds the data lock. Subclasses fill the read positions, then call Subscribe.
    explicit cRtaMeterDriver(UWORD bandCount);
    void SetLevelPosition(eView view, int band, UWORD position);
    void SetDominantPosition(eView view, UWORD position);
    void Subscribe();

private:
    struct sBandView {
        std::vector<UWORD> mRawLevel;
        std::vector<UWORD> mRawMax;
        std::vector<SWORD> mGuiLevel;
        std::vector<SWORD> mGuiMax;
        UBYTE mDominantBand = kNoDominantBand;
        UBYTE mGuiDominantBand = kNoDominantBand;
    };

    // False (the message dropped) when a position lies past the message's end.
    bool CopyBands(const cCMNetMessage& message);
    void ClearBands();

    const UWORD mBandCount;
    std::array<std::vector<UWORD>, kViewCount> mLevelPos;
    std::array<std::vector<UWORD>, kViewCount> mMaxPos;
    std::array<UWORD, kViewCount> mDominantPos{};
    // One past the last byte any position reads.
    uint32_t mReadEnd = 0;
    std::mutex mBandLock;
    std::array<sBandView, kViewCount> mViews;
    // A run of short messages is logged once.
    bool mShortReported = false;
    cLatestDataHandOver mGuiHandOver;
};

// The standard analyser display: stereo views of 31 bands (repeated from band 32) and a 61-band mono view.
class cRtaSTDMeterDriver : public cRtaMeterDriver
{
    Q_OBJECT
public:
    cRtaSTDMeterDriver();
};

// The analyser behind the graphic equaliser.
class cRtaGEQMeterDriver : public cRtaMeterDriver
{
    Q_OBJECT
public:
    cRtaGEQMeterDriver();
};

// The analyser behind the parametric equaliser.
class cRtaPEQMeterDriver : public cRtaMeterDriver
{
    Q_OBJECT
public:
    cRtaPEQMeterDriver();
};
