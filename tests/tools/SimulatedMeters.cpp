// The simulated console's meter stream.
#include "SimulatedMeters.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "FakeConsole.h"
#include "KXDriveFormat.h"
#include "KXMeteringProtocolBase.h"
#include "KXV1ProtocolFactory.h"
#include "KXV2ProtocolFactory.h"
#include "MessageFrames.h"
#include "MeterMessageLayout.h"
#include "NVDataBase.h"
#include "RtaMeterDriver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <span>

using namespace AppDomain::Metering;

namespace {

// The strips of one meter source and the points their meters read.
struct sStripKind {
    eMeterSource mSource;
    int mChannels;
    std::vector<int> mPoints;
};

// Every desk of the family has meters for 48 input strips, configured or not.
constexpr int kInputStrips = 48;
constexpr int kMains = 2;
// The FX units' meters: the classic units 0-7, then the DUV units 8-11, which a DUV strip's meter index
// names.
constexpr int kFXUnits = 12;
constexpr int kMonitorMixes = 64;
constexpr int kUSBTracks = int(KXDriveFormat::kNumRoutingNames);
// The compressor points every input and mix strip carries besides its own table's.
constexpr std::array<int, 6> kDynamicsPoints = {
    METER_POINT_VU_COMP,   METER_POINT_VU_COMP_SIDE_CHAIN,   METER_POINT_VU_COMP_GR,
    METER_POINT_COMP_PEAK, METER_POINT_COMP_PEAK_SIDE_CHAIN, METER_POINT_COMP_PEAK_GR};

// Levels move between these, in dB, once round every two seconds.
constexpr double kQuietDb = -36.0;
constexpr double kLoudDb = -6.0;
constexpr double kFramesPerCycle = 50.0;
// Neighbouring words move out of step, so that strips side by side differ.
constexpr double kPhasePerWord = 0.61;
constexpr double kAnalyserPhasePerBand = 0.35;
constexpr double kAnalyserTiltDbPerBand = 0.4;
constexpr double kAnalyserHoldDb = 4.0;
constexpr int kAnalyserArrays = 4;
constexpr int kAnalyserWords = 33;
// The third-octave bands of an array; the words after them are no levels.
constexpr int kAnalyserBands = 31;

template <std::size_t N> std::vector<int> PointsOf(const std::array<MeterLayout::sPointOffset, N>& table)
{
    std::vector<int> points;
    for (const MeterLayout::sPointOffset& entry : table)
        points.push_back(entry.mPoint);
    points.insert(points.end(), kDynamicsPoints.begin(), kDynamicsPoints.end());
    return points;
}

// Every point an FX unit's meters read in either version, and the space echo of the later one.
std::vector<int> FXPoints()
{
    std::set<int> points = {METER_POINT_FX_SPACE_ECHO};
    const auto add = [&points](std::span<const MeterLayout::sFXMeterRow> rows) {
        for (const MeterLayout::sFXMeterRow& row : rows)
            for (int point : row.mPoints)
                if (point != 0)
                    points.insert(point);
    };
    add(MeterLayoutV1::kFXRows);
    add(MeterLayoutV2::kFXRows);
    return {points.begin(), points.end()};
}

int CountOfKind(std::uint32_t kind)
{
    int count = 0;
    for (unsigned channel = 0; channel < kChannelConfigEntries; ++channel)
        if (ChannelKind(channel) == kind)
            ++count;
    return count;
}

std::vector<sStripKind> StripKinds()
{
    UBYTE config[MeterLayout::kMixConfigLength] = {};
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->GetNVData()->CopyConfigBytes(config, MeterLayout::kMixConfigLength);
    const std::vector<int> fx = FXPoints();
    const std::vector<int> strip = {METER_POINT_STRIP};
    return {
        {METER_SOURCE_INPUT, kInputStrips, PointsOf(MeterLayout::kInputPointOffsets)},
        {METER_SOURCE_GROUP, config[MeterLayout::kFirstClassMixCount], PointsOf(MeterLayout::kMixPointOffsets)},
        {METER_SOURCE_AUX, config[MeterLayout::kSecondClassMixCount], PointsOf(MeterLayout::kMixPointOffsets)},
        {METER_SOURCE_MAIN, kMains, PointsOf(MeterLayout::kMixPointOffsets)},
        {METER_SOURCE_MATRIX, CountOfKind(CHANNEL_KIND_MATRIX), PointsOf(MeterLayout::kMixPointOffsets)},
        {METER_SOURCE_FX_SEND, kFXUnits, fx},
        {METER_SOURCE_DUV_SEND, kFXUnits, fx},
        {METER_SOURCE_FX_RETURN, kFXUnits, fx},
        {METER_SOURCE_DUV_RETURN, kFXUnits, fx},
        {METER_SOURCE_MONITOR, kMonitorMixes, strip},
        {METER_SOURCE_PAFL, 1, strip},
        {METER_SOURCE_PAFL_EXT_IN, 1, strip},
        {METER_SOURCE_TAP_TEMPO, 1, strip},
        {METER_SOURCE_SIGNAL_GENERATOR, 1, strip},
        {METER_SOURCE_USB, kUSBTracks, {METER_POINT_USB_PLAY, METER_POINT_USB_RECORD}},
    };
}

UWORD LevelWord(double db)
{
    return UWORD(MeterLayout::kGainSignBit + int(db * 256));
}

void PutWord(QByteArray& payload, int at, UWORD word)
{
    payload[at] = char(word & 0xFF);
    payload[at + 1] = char(word >> 8);
}

} // namespace

void SimulatedMeters::Layout(int majorVersion)
{
    KXV1ProtocolFactory v1;
    KXV2ProtocolFactory v2;
    IProtocolFactory& factory = majorVersion == 2 ? static_cast<IProtocolFactory&>(v2) : v1;
    std::map<quint8, std::set<int>> words;
    for (const sStripKind& kind : StripKinds()) {
        for (int channel = 0; channel < kind.mChannels; ++channel) {
            for (int point : kind.mPoints) {
                std::unique_ptr<IMeteringProtocolInterface> protocol(factory.CreateMeteringProtocol());
                protocol->Initialise(nullptr, kind.mSource, channel, eMeterPoints(point), METERING_SIDE_HIGHEST);
                UBYTE type = 0;
                int a = 0;
                int b = 0;
                if (dynamic_cast<cKXMeteringProtocolBase&>(*protocol).MessageWords(type, a, b))
                    words[type].insert({a, b});
            }
        }
    }
    // The analyser's bands share the FX VU message.
    words[MV_MT_METER_C];
    mMessages.clear();
    for (const auto& [type, offsets] : words) {
        sMessage message{type, {}, {offsets.begin(), offsets.end()}};
        int length = offsets.empty() ? 0 : *offsets.rbegin() + int(MeterLayout::kWordSize);
        if (type == MV_MT_METER_C)
            length = std::max(length, int(cRtaMeterDriver::kMessageLength));
        message.mPayload = QByteArray(length, '\0');
        mMessages.push_back(std::move(message));
    }
}

int SimulatedMeters::WordCount() const
{
    int count = 0;
    for (const sMessage& message : mMessages)
        count += int(message.mWords.size());
    return count;
}

QList<QByteArray> SimulatedMeters::NextFrames(bool analyser)
{
    const double phase = 2 * std::numbers::pi * double(mFrame++) / kFramesPerCycle;
    QList<QByteArray> frames;
    for (sMessage& message : mMessages) {
        for (int at : message.mWords) {
            const double swing = 0.5 + 0.5 * std::sin(phase + kPhasePerWord * at / 2);
            PutWord(message.mPayload, at, LevelWord(kQuietDb + (kLoudDb - kQuietDb) * swing));
        }
        if (message.mType == MV_MT_METER_C) {
            if (analyser)
                FillAnalyser(message.mPayload);
            else
                std::fill(message.mPayload.begin() + cRtaMeterDriver::kLevelsStart, message.mPayload.end(), '\0');
        }
        frames << LongFrame(message.mType, message.mPayload);
    }
    return frames;
}

void SimulatedMeters::FillAnalyser(QByteArray& payload) const
{
    const double phase = 2 * std::numbers::pi * double(mFrame) / kFramesPerCycle;
    for (int array = 0; array < kAnalyserArrays; ++array) {
        int loudest = 0;
        double loudestDb = kQuietDb * 2;
        for (int band = 0; band < kAnalyserBands; ++band) {
            const int at = cRtaMeterDriver::LevelPosition(array, band);
            const double swing = 0.5 + 0.5 * std::sin(phase * 2 + kAnalyserPhasePerBand * band + array);
            const double db = kQuietDb + (kLoudDb - kQuietDb) * swing - kAnalyserTiltDbPerBand * band;
            PutWord(payload, at, LevelWord(db));
            // The message ends before the held maxima of the last array's last bands.
            if (at + cRtaMeterDriver::kHalfBytes + 1 < payload.size())
                PutWord(payload, at + cRtaMeterDriver::kHalfBytes, LevelWord(db + kAnalyserHoldDb));
            if (db > loudestDb) {
                loudestDb = db;
                loudest = band;
            }
        }
        // The words after an array's bands carry the index of its loudest band.
        for (int word = kAnalyserBands; word < kAnalyserWords; ++word)
            PutWord(payload, cRtaMeterDriver::LevelPosition(array, word), UWORD(loudest));
    }
}
