// One full write and one full read of a 128 KiB state image, the commit path of an accepted and of a
// refused image, with heap allocations counted per image.
#include "AllocationCounter.h"
#include "NVData.h"
#include "StateImage.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A record with every byte set and valid sentinels and version, as a console scene would hold.
std::unique_ptr<cNVData> FullScene()
{
    auto scene = std::make_unique<cNVData>();
    auto* bytes = reinterpret_cast<UBYTE*>(&scene->mData);
    for (std::size_t i = 0; i < sizeof(sNVData); ++i)
        bytes[i] = static_cast<UBYTE>(i * 131 + 17);
    std::uint32_t* sentinels[] = {&scene->mData.mSentinel1,  &scene->mData.mSentinel2,  &scene->mData.mSentinel3,
                                  &scene->mData.mSentinel4,  &scene->mData.mSentinel5,  &scene->mData.mSentinel6,
                                  &scene->mData.mSentinel7,  &scene->mData.mSentinel8,  &scene->mData.mSentinel9,
                                  &scene->mData.mSentinel10, &scene->mData.mSentinel11, &scene->mData.mSentinel12,
                                  &scene->mData.mSentinel13, &scene->mData.mSentinel14};
    for (std::size_t n = 1; n <= NVImage::kNumSentinels; ++n)
        *sentinels[n - 1] = NVImage::SentinelValue(n);
    scene->mData.mHeader.mFields.mVersion = 0x03010002;
    return scene;
}

void ReportAllocations(benchmark::State& state, long allocations)
{
    state.SetBytesProcessed(state.iterations() * static_cast<long>(NVImage::kImageSize));
    state.counters["allocs_per_image"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

} // namespace

// Fill, body, header, checksum: what every scene store does.
static void BM_SerialiseScene(benchmark::State& state)
{
    auto scene = FullScene();
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        scene->SerialiseScene();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_SerialiseScene);

// Sentinels, body, checksum test and version check: what every scene recall and whole-state sync does.
static void BM_DeserialiseScene(benchmark::State& state)
{
    auto source = FullScene();
    source->SerialiseScene();
    std::vector<UBYTE> image(NVImage::kImageSize);
    source->CopyImage(image.data());
    auto target = std::make_unique<cNVData>();
    target->DeserialiseScene(image.data(), true); // the thread's scratch record is made once, here

    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        target->DeserialiseScene(image.data(), true);
        benchmark::DoNotOptimize(target->IsValid());
    }
    ReportAllocations(state, AllocationCounter::Count() - before);
    if (!target->IsValid())
        state.SkipWithError("image refused");
}
BENCHMARK(BM_DeserialiseScene);

// The commit path of a scene file or a pulled scene: decoded into the scratch record, checked, then
// record and raw image committed.
static void BM_LoadImage(benchmark::State& state)
{
    auto source = FullScene();
    source->SerialiseScene();
    std::vector<UBYTE> image(NVImage::kImageSize);
    source->CopyImage(image.data());
    auto target = std::make_unique<cNVData>();
    target->LoadImage(image.data(), true);

    const long before = AllocationCounter::Count();
    bool accepted = true;
    for (auto _ : state) {
        accepted = target->LoadImage(image.data(), true) && accepted;
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, AllocationCounter::Count() - before);
    if (!accepted)
        state.SkipWithError("image refused");
}
BENCHMARK(BM_LoadImage);

// A refused image (a version this system does not read): decoded into the scratch record and dropped.
static void BM_RefusedImage(benchmark::State& state)
{
    auto source = FullScene();
    source->mData.mHeader.mFields.mVersion = 0x00000003;
    source->SerialiseScene();
    std::vector<UBYTE> image(NVImage::kImageSize);
    source->CopyImage(image.data());
    auto target = FullScene();
    // Each refusal logs its line (and allocates for it); the output is dropped here.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    target->LoadImage(image.data(), true);

    const long before = AllocationCounter::Count();
    bool refused = true;
    for (auto _ : state) {
        refused = !target->LoadImage(image.data(), true) && refused;
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, AllocationCounter::Count() - before);
    qInstallMessageHandler(previous);
    if (!refused)
        state.SkipWithError("image accepted");
}
BENCHMARK(BM_RefusedImage);

// The body alone, both ways.
static void BM_SerialiseStateImage(benchmark::State& state)
{
    auto scene = FullScene();
    std::vector<UBYTE> image(NVImage::kImageSize, NVImage::kFillByte);
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        SerialiseStateImage(scene->mData, image.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_SerialiseStateImage);

static void BM_DeserialiseStateImage(benchmark::State& state)
{
    auto scene = FullScene();
    std::vector<UBYTE> image(NVImage::kImageSize, NVImage::kFillByte);
    SerialiseStateImage(scene->mData, image.data());
    auto record = std::make_unique<sNVData>();
    const long before = AllocationCounter::Count();
    for (auto _ : state) {
        DeserialiseStateImage(image.data(), *record);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_DeserialiseStateImage);
