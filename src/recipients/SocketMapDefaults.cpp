// Default socket maps and socket templates of the supported desks.
#include "SocketMapDefaults.h"

#include <string>

namespace SocketMapDefaults {

namespace {

constexpr uint32_t kLocalDevice = 15;
constexpr uint32_t kUSBDevice = 14;
constexpr uint32_t kFXDeviceA = 13;
constexpr uint32_t kFXDeviceB = 5;
constexpr uint32_t kMonitorDevice = 12;
constexpr uint32_t kOscillatorDevice = 10;
constexpr uint32_t kAESDevice = 4;
constexpr uint32_t kPQDevice = 9;

constexpr uint32_t kSourceValidPresent = 0x30;
constexpr uint32_t kSinkValidPresent = 0x03;

// Local sources: the mono inputs with preamps, the stereo inputs 48 to 53, the talkback socket 58.
constexpr uint32_t kLocalInputs[NUMBER_OF_LOCAL_SIZES] = {16, 24, 32};
constexpr uint32_t kLocalInputFlags = 0x37;
constexpr uint32_t kLocalSpareFlags = 0x07; // sockets 16 to 47 beyond the desk's inputs
constexpr uint32_t kLocalMonoSockets = 48;
// Together with the talkback channel 19 these lie between 16 and 23, the range the mono inputs
// skip in WriteLocalSourceMap.
constexpr uint32_t kStereoInputChannels[] = {16, 23, 18, 17, 22, 21};
constexpr uint32_t kTalkbackSocket = 58;
constexpr uint32_t kTalkbackFlags = 0x77;
constexpr uint32_t kTalkbackChannel = 19;
constexpr uint32_t kLocalSourceSockets = 59;
constexpr uint32_t kOddFlagsSocketC = 27;
constexpr uint32_t kOddFlagsC = 0xB7;

// Local sinks: the mono outputs, A/B at 32 and 33, the AES pair at 40 and 41.
constexpr uint32_t kLocalOutputs[NUMBER_OF_LOCAL_SIZES] = {12, 14, 16};
constexpr uint32_t kLocalMonoOutputSockets = 32;
// For each size these carry on where the mono outputs end: size A uses channels 0 to 7 and 12 to
// 15 for its 12 outputs, which leaves 11 and 10 for A/B and 8 and 9 as spares.
constexpr uint32_t kABChannels[NUMBER_OF_LOCAL_SIZES][2] = {{11, 10}, {9, 8}, {19, 18}};
constexpr uint32_t kSpareChannels[NUMBER_OF_LOCAL_SIZES][2] = {{8, 9}, {16, 17}, {16, 17}};
constexpr uint32_t kAESFlags = 0x07;

constexpr uint32_t kUSBSockets = 48;
constexpr uint32_t kUSBActive = 32;
constexpr uint32_t kFXSockets = 24;
constexpr uint32_t kInternalSockets = 16;
constexpr uint32_t kInternalActive = 6;
constexpr uint32_t kInternalMonitorSockets = 8;
constexpr uint32_t kPQFirst = 20;
constexpr uint32_t kPQEnd = 60;
constexpr uint32_t kPQSockets = 64;

sSourceMap Source(uint32_t flags, uint32_t second, uint32_t device, uint32_t channel)
{
    return {flags, second, device, channel, 0, 1, 0};
}

sSinkMap Sink(uint32_t flags, uint32_t device, uint32_t channel)
{
    return {flags, device, channel, 0};
}

// The FX units' device and channel: sockets 0-15 in two groups of eight, 16-23 in two groups of four.
void FXAddress(uint32_t socket, uint32_t& device, uint32_t& channel)
{
    // Channels come in pairs with gaps of two. Socket 10 is the third of the second group, so it
    // gets device 5 and channel 4; socket 21 gets device 5 and channel 17.
    static constexpr uint32_t kEight[] = {0, 1, 4, 5, 8, 9, 12, 13};
    static constexpr uint32_t kFour[] = {16, 17, 20, 21};
    if (socket < 16) {
        device = socket < 8 ? kFXDeviceA : kFXDeviceB;
        channel = kEight[socket % 8];
    } else {
        device = socket < 20 ? kFXDeviceA : kFXDeviceB;
        channel = kFour[(socket - 16) % 4];
    }
}

std::string Number(uint32_t i)
{
    return std::to_string(i);
}

// Labels "first/first+1" on even sockets, empty on odd ones.
std::string PairOfNumbers(uint32_t socket, uint32_t firstLabel)
{
    // The label names the pair by its first member, so socket 6 with first label 7 gives "7/8" and
    // socket 7 gives an empty string.
    return socket % 2 == 0 ? Number(firstLabel) + "/" + Number(firstLabel + 1) : std::string();
}

} // namespace

void WriteLocalSourceMap(SourceMap& map, eLocalSize size)
{
    // Clearing first matters because the code below fills sockets 0 to 58 only; entries past them
    // would otherwise keep their former content.
    map = {};
    for (uint32_t i = 0; i < kLocalMonoSockets; ++i) {
        const bool input = i < kLocalInputs[size];
        // The XOR reverses the channels inside each group of four: sockets 0 to 3 get 3, 2, 1, 0.
        // From socket 16 on, 8 is added, so socket 16 gets 19 + 8 = 27 and channels 16 to 23 stay
        // free for the stereo and talkback inputs. Sockets beyond the desk's inputs get channel 0
        // instead.
        const uint32_t channel = (i ^ 3) + (i >= 16 ? 8 : 0);
        map[i] = Source(input ? kLocalInputFlags : kLocalSpareFlags, 1, kLocalDevice, input ? channel : 0);
    }
    for (uint32_t k = 0; k < std::size(kStereoInputChannels); ++k)
        map[kLocalMonoSockets + k] = Source(kSourceValidPresent, 1, kLocalDevice, kStereoInputChannels[k]);
    // Sockets 54 to 57 carry no flags, yet LocalSourceTemplate still lists them as ST4 and ST5.
    for (uint32_t i = kLocalMonoSockets + std::size(kStereoInputChannels); i < kTalkbackSocket; ++i)
        map[i] = Source(0, 1, kLocalDevice, 0);
    map[kTalkbackSocket] = Source(kTalkbackFlags, 1, kLocalDevice, kTalkbackChannel);
    // This has to follow the loop, which writes socket 27 as an ordinary input on this size; only
    // the flags change, and its channel stays 32.
    if (size == LOCAL_C)
        map[kOddFlagsSocketC].mFlags = kOddFlagsC;
}

void WriteLocalSinkMap(SinkMap& map, eLocalSize size)
{
    map = {};
    for (uint32_t i = 0; i < kLocalMonoOutputSockets; ++i) {
        const bool output = i < kLocalOutputs[size];
        // Outputs run backwards within each group of eight: socket 0 gets channel 7, socket 7 gets
        // 0, socket 8 gets 15 and socket 15 gets 8. From socket 24 the unsigned subtraction wraps,
        // but no size has more than 16 outputs, so that value is dropped for 0.
        const uint32_t channel = i < 8 ? 7 - i : 15 - (i - 8);
        map[i] = Sink(output ? kSinkValidPresent : 0, kLocalDevice, output ? channel : 0);
    }
    map[32] = Sink(kSinkValidPresent, kLocalDevice, kABChannels[size][0]);
    map[33] = Sink(kSinkValidPresent, kLocalDevice, kABChannels[size][1]);
    for (uint32_t i = 34; i < 40; ++i)
        map[i] = Sink(0, kLocalDevice, 0);
    map[40] = Sink(kAESFlags, kAESDevice, 0);
    map[41] = Sink(kAESFlags, kAESDevice, 1);
    // The spare sockets keep a channel of their own although their flags are zero.
    map[42] = Sink(0, kLocalDevice, kSpareChannels[size][0]);
    map[43] = Sink(0, kLocalDevice, kSpareChannels[size][1]);
}

void WriteUSBSourceMap(SourceMap& map)
{
    map = {};
    // Sockets 32 to 47 have no flags but still hold the USB device and their own channel number.
    for (uint32_t i = 0; i < kUSBSockets; ++i)
        map[i] = Source(i < kUSBActive ? kSourceValidPresent : 0, 0, kUSBDevice, i);
}

void WriteUSBSinkMap(SinkMap& map)
{
    map = {};
    for (uint32_t i = 0; i < kUSBSockets; ++i)
        map[i] = Sink(i < kUSBActive ? kSinkValidPresent : 0, kUSBDevice, i);
}

void WriteFXSourceMap(SourceMap& map)
{
    map = {};
    for (uint32_t i = 0; i < kFXSockets; ++i) {
        uint32_t device = 0, channel = 0;
        FXAddress(i, device, channel);
        map[i] = Source(kSourceValidPresent, 0, device, channel);
    }
}

void WriteFXSinkMap(SinkMap& map)
{
    map = {};
    for (uint32_t i = 0; i < kFXSockets; ++i) {
        uint32_t device = 0, channel = 0;
        FXAddress(i, device, channel);
        map[i] = Sink(kSinkValidPresent, device, channel);
    }
}

void WriteInternalSourceMap(SourceMap& map)
{
    map = {};
    for (uint32_t i = 0; i < kInternalSockets; ++i) {
        const bool monitor = i < kInternalMonitorSockets;
        // Channels restart at 0 for the second device, so socket 8 is oscillator channel 0. Only
        // the first six sockets are flagged, the same six that InternalSourceTemplate names.
        map[i] = Source(i < kInternalActive ? kSourceValidPresent : 0, 0, monitor ? kMonitorDevice : kOscillatorDevice,
                        monitor ? i : i - kInternalMonitorSockets);
    }
}

void WritePQSinkMap(SinkMap& map)
{
    map = {};
    // The channel is the socket number itself, not its label: socket 20 has channel 20 although
    // PQSinkTemplate labels it "1".
    for (uint32_t i = 0; i < kPQSockets; ++i)
        map[i] = Sink(i >= kPQFirst && i < kPQEnd ? SinkFlag::kValid : 0, kPQDevice, i);
}

void WritePortSourceMap(SourceMap& map, uint32_t device)
{
    // Every entry of the map is written, so it needs no clearing first.
    for (uint32_t i = 0; i < map.size(); ++i)
        map[i] = Source(SourceFlag::kValid, 0, device, i);
}

void WritePortSinkMap(SinkMap& map, uint32_t device)
{
    for (uint32_t i = 0; i < map.size(); ++i)
        map[i] = Sink(SinkFlag::kValid, device, i);
}

const Template& LocalSourceTemplate()
{
    // The list is built on the first call and shared afterwards, so the returned reference stays
    // valid until the program ends. The other templates without a count argument work the same
    // way.
    static const Template sockets = [] {
        Template t;
        for (uint32_t i = 0; i < kLocalMonoSockets; ++i)
            t.push_back({i, Number(i + 1), PairOfNumbers(i, i + 1), false});
        // Two sockets share a stereo number and the left one carries the pair label: k = 2 gives
        // "ST2L" with "ST2" on socket 50, k = 3 gives "ST2R" with an empty label on socket 51.
        for (uint32_t k = 0; k < 10; ++k) {
            const std::string stereo = "ST" + Number(k / 2 + 1);
            t.push_back({kLocalMonoSockets + k, stereo + (k % 2 ? "R" : "L"), k % 2 ? "" : stereo, false});
        }
        t.push_back({kTalkbackSocket, "Talk", "Talk", true});
        return t;
    }();
    // Ties the socket count to the talkback socket being the last one in the template.
    static_assert(kTalkbackSocket + 1 == kLocalSourceSockets);
    return sockets;
}

const Template& LocalSinkTemplate()
{
    static const Template sockets = [] {
        Template t;
        for (uint32_t i = 0; i < kLocalMonoOutputSockets; ++i)
            t.push_back({i, Number(i + 1), PairOfNumbers(i, i + 1), false});
        t.push_back({32, "A", "A/B", false});
        t.push_back({33, "B", "", false});
        for (uint32_t k = 0; k < 6; ++k) {
            // Numbering starts at 2 here, so sockets 34 and 35 are "ST2L" and "ST2R" and socket 39
            // is "ST4R".
            const std::string stereo = "ST" + Number(k / 2 + 2);
            t.push_back({34 + k, stereo + (k % 2 ? "R" : "L"), k % 2 ? "" : stereo, false});
        }
        t.push_back({40, "AES L", "AES", false});
        t.push_back({41, "AES R", "", false});
        return t;
    }();
    return sockets;
}

const Template& PQSinkTemplate()
{
    static const Template sockets = [] {
        Template t;
        // Labels count from the first valid socket: 20 becomes "1" and 59 becomes "40".
        for (uint32_t i = kPQFirst; i < kPQEnd; ++i)
            t.push_back({i, Number(i - kPQFirst + 1), Number(i - kPQFirst + 1), false});
        return t;
    }();
    return sockets;
}

Template NumberedSourceTemplate(uint32_t count)
{
    // Returned by value, since the content depends on count; a count of zero gives an empty
    // template.
    Template t;
    for (uint32_t i = 0; i < count; ++i)
        t.push_back({i, Number(i + 1), PairOfNumbers(i, i + 1), false});
    return t;
}

Template NumberedSinkTemplate(uint32_t count)
{
    Template t;
    for (uint32_t i = 0; i < count; ++i)
        t.push_back({i, Number(i + 1), Number(i + 1), false});
    return t;
}

namespace {

// "FX 1" to "FX 8" on sockets 0-15, "DUV 1" to "DUV 4" on 16-23, two sockets each.
std::string FXName(uint32_t socket)
{
    // Integer division puts both sockets of a pair under one name: sockets 4 and 5 are "FX 3",
    // sockets 18 and 19 are "DUV 2".
    return socket < 16 ? "FX " + Number(socket / 2 + 1) : "DUV " + Number((socket - 16) / 2 + 1);
}

} // namespace

const Template& FXSourceTemplate()
{
    static const Template sockets = [] {
        Template t;
        // A source pair shows its second label on the even socket only, whereas FXSinkTemplate
        // repeats it on both.
        for (uint32_t i = 0; i < kFXSockets; ++i)
            t.push_back({i, FXName(i), i % 2 ? "" : FXName(i), false});
        return t;
    }();
    return sockets;
}

const Template& FXSinkTemplate()
{
    static const Template sockets = [] {
        Template t;
        for (uint32_t i = 0; i < kFXSockets; ++i)
            t.push_back({i, FXName(i), FXName(i), false});
        return t;
    }();
    return sockets;
}

const Template& InternalSourceTemplate()
{
    // The second text is the pair label; it is empty on the right-hand sockets and on the two
    // single sources, 4 and 5.
    static const Template sockets = {{0, "PAFL L", "PAFL", false},     {1, "PAFL R", "", false},
                                     {2, "Listen L", "Listen", false}, {3, "Listen R", "", false},
                                     {4, "Listen M", "", false},       {5, "Talkback", "", false}};
    return sockets;
}

} // namespace SocketMapDefaults
