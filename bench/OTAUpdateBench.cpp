// A firmware update of a 64 MiB generated image, block by block as the console asks, with the heap the
// driver holds at its worst: the image is read one block per request, so the peak stays near the start
// plus one block, never near the image. Run it under heaptrack for the allocation-by-allocation view:
//     heaptrack build/bench/bench_ota_update
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "NVData.h"
#include "OTAImageFolder.h"
#include "OTAUpdateDriver.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QFile>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Bytes the allocator holds for live allocations; read from the allocator itself, so that the figure
// is the same under heaptrack, whose hooks sit in front of it.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

constexpr qint64 kImageBytes = 64LL * 1024 * 1024;

bool WriteImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> chunk(1 << 20);
    for (qint64 offset = 0; offset < kImageBytes; offset += qint64(chunk.size())) {
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = char(std::uint32_t(offset + qint64(i)) * 2654435761u >> 24);
        if (file.write(chunk.data(), qint64(chunk.size())) != qint64(chunk.size()))
            return false;
    }
    return true;
}

} // namespace

static void BM_OTAUpdate64MiB(benchmark::State& state)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !WriteImage(folder.filePath("KX1PFW"))) {
        state.SkipWithError("cannot write the image");
        return;
    }
    cOTAImageFolder::SetFolder(folder.path() + "/");
    auto* system = new cCMNet2System(new cNVData(), new cBoxInfo());
    SetCMNet2System(system);
    system->GetBoxInfo()->SetBoxInfo(BOXID_DESK_C1, 2, 0, 3, 7040, 0, false);
    cOTAUpdateDriver* driver = nullptr;
    {
        QMutexLocker lock(&system->DataLock());
        driver = new cOTAUpdateDriver(system->GetBoxInfo());
    }

    std::size_t peakAbove = 0;
    long blocks = 0;
    for (auto _ : state) {
        const std::size_t baseline = HeapInUse();
        driver->startOTA();
        for (;;) {
            {
                QMutexLocker lock(&system->DataLock());
                driver->ActionTick(); // no console link: the frame is dropped once built
            }
            if (driver->progress() == 100)
                break;
            driver->UpdateOTAStateSlot(cOTAUpdateDriver::OTA_WAITING_FOR_DATA);
            const std::size_t inUse = HeapInUse();
            peakAbove = std::max(peakAbove, inUse - std::min(baseline, inUse));
            ++blocks;
        }
        driver->UpdateOTAStateSlot(cOTAUpdateDriver::OTA_IDLE);
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
    state.counters["blocks"] = double(blocks) / double(state.iterations());
    state.counters["peak_heap_above_start_KiB"] = double(peakAbove) / 1024.0;
    state.counters["block_KiB"] = double(cOTAUpdateDriver::kMaxBlockBytes) / 1024.0;

    {
        QMutexLocker lock(&system->DataLock());
        delete driver;
    }
    SetCMNet2System(nullptr);
    delete system;
    cOTAImageFolder::SetFolder(QStringLiteral(":/"));
}
BENCHMARK(BM_OTAUpdate64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
