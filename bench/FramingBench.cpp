// Receive framing throughput (MB/s) over a stream of mixed frames, with heap allocations counted.
#include "AllocationCounter.h"
#include "CMNetConnectionBase.h"
#include "MessageTypes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The base class cuts the byte stream into frames and hands each finished message to
// MessageReceived, so all that is added here is two running totals. They are not cleared between
// passes.
class CountingReceiver : public cCMNetConnectionBase
{
public:
    void MessageReceived(cCMNetMessage& message) override
    {
        ++mMessages;
        mBytes += message.GetLength();
    }
    void SendMessage(cCMNetMessage&) override {}

    long mMessages = 0;
    long mBytes = 0;
};

void AppendLong(std::vector<UBYTE>& stream, UBYTE type, uint32_t length)
{
    // The length follows the type in four bytes, lowest first: 1056 (0x420) goes out as 20 04 00
    // 00.
    const UBYTE header[6] = {0x7F, type, UBYTE(length), UBYTE(length >> 8), UBYTE(length >> 16), UBYTE(length >> 24)};
    stream.insert(stream.end(), header, header + 6);
    for (uint32_t i = 0; i < length; ++i)
        stream.push_back(UBYTE(i * 13));
}

// What a console sends while metering: many parameter messages, meter blocks, keep-alives, and now and
// then a whole-state image.
std::vector<UBYTE> MixedStream()
{
    std::vector<UBYTE> stream;
    for (int round = 0; round < 64; ++round) {
        for (int i = 0; i < 40; ++i) {
            // The bytes between the first and the last stay below 64, so neither 0xF7 nor 0x80
            // turns up inside the message.
            const UBYTE param[8] = {0xF7, 0, 15, UBYTE(12 + i % 15), UBYTE(i), 0, UBYTE(round), 0x80};
            stream.insert(stream.end(), param, param + 8);
        }
        AppendLong(stream, MV_MT_METER_A, 1056);
        AppendLong(stream, MV_MT_METER_C, 300);
        AppendLong(stream, MV_MT_KEEP_ALIVE, 0);
        AppendLong(stream, MV_MT_PARAM, 7);
    }
    // The 64 rounds make 109248 bytes and this frame adds 131078, so it alone is over half of the
    // stream's 240326 bytes.
    AppendLong(stream, MV_MT_SYNC_REPLY, 131072);
    return stream;
}

} // namespace

static void BM_DataReceived(benchmark::State& state)
{
    const std::size_t chunk = static_cast<std::size_t>(state.range(0));
    const std::vector<UBYTE> stream = MixedStream();
    // One receiver serves all passes. The stream ends on a whole frame, so each pass starts at a
    // frame boundary.
    CountingReceiver receiver;

    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        // The chunks cut frames wherever they fall, headers included. The last one is shorter: at
        // 256 bytes, 198 remain after 938 full chunks.
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            receiver.DataReceived(stream.data() + at, std::min(chunk, stream.size() - at));
        allocations += AllocationCounter::Count() - before;
    }
    benchmark::DoNotOptimize(receiver.mBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    // The total covers all passes, hence the division.
    state.counters["frames_per_pass"] = double(receiver.mMessages) / double(state.iterations());
    state.counters["allocs_per_pass"] = double(allocations) / double(state.iterations());
}
// 256: the TCP read size; 1500: about one datagram.
BENCHMARK(BM_DataReceived)->Arg(256)->Arg(1500);

static void BM_EncodeMessage(benchmark::State& state)
{
    const UBYTE param[7] = {0, 15, 13, 5, 0, 2, 0};
    // Built once outside the loop, so only the encoding is counted.
    const cCMNetMessage message(param, 7, MV_MT_PARAM);
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        sCMNetFrame frame = cCMNetConnectionBase::EncodeMessage(message);
        allocations += AllocationCounter::Count() - before;
        benchmark::DoNotOptimize(frame.mData.get());
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_EncodeMessage);
