// Saving and loading all 512 user libraries through the library manager, while a second thread takes
// and releases the global data lock in a loop and records how long it waits: the lock is held only
// while the slots are copied, never during file access or parsing.
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "Library.h"
#include "LibraryManager.h"
#include "LibraryManagerRecipient.h"
#include "NVData.h"

#include <benchmark/benchmark.h>

#include <QMutexLocker>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

struct LibrarySetup {
    LibrarySetup()
    {
        auto* record = new cNVData();
        record->InitialiseEmptyRecord();
        system = new cCMNet2System(record, new cBoxInfo());
        SetCMNet2System(system);
        auto* libraries = static_cast<cLibraryManagerRecipient*>(system->GetRecipient(DEST_LIBRARYMANAGER));
        QMutexLocker lock(&system->DataLock());
        for (std::size_t slot = 0; slot < cLibraryManagerRecipient::kUserSlots; ++slot) {
            sLibrary library;
            std::memset(&library, 0, sizeof library);
            library.mHeader.mFields.mType = LIB_PEQ;
            std::snprintf(library.mHeader.mFields.mName, LibImage::kNameSize, "PEQ %zu", slot);
            UBYTE image[LibImage::kImageSize];
            cLibrary(library).CopyImage(image);
            libraries->CopyUserLibraryFromBuffer(image, slot, true);
        }
    }
    ~LibrarySetup()
    {
        SetCMNet2System(nullptr);
        delete system;
    }
    cCMNet2System* system;
};

// Takes the lock over and over until stopped; keeps the longest and the total wait.
struct LockProbe {
    explicit LockProbe(cCMNet2System* system)
        : thread([this, system] {
              while (!stop.load()) {
                  const auto start = std::chrono::steady_clock::now();
                  system->DataLock().lock();
                  const auto waited = std::chrono::steady_clock::now() - start;
                  system->DataLock().unlock();
                  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(waited).count();
                  longest = std::max<long long>(longest.load(), us);
                  total += us;
                  ++takes;
                  std::this_thread::yield();
              }
          })
    {
    }
    ~LockProbe()
    {
        stop = true;
        thread.join();
    }
    std::atomic<bool> stop{false};
    std::atomic<long long> longest{0};
    std::atomic<long long> total{0};
    std::atomic<long long> takes{0};
    std::thread thread;
};

} // namespace

static void BM_SaveAndLoad512Libraries(benchmark::State& state)
{
    LibrarySetup setup;
    QTemporaryDir folder;
    cLibraryManager manager(nullptr);
    const QString path = folder.path() + QStringLiteral("/");
    LockProbe probe(setup.system);
    for (auto _ : state) {
        manager.SaveAllLibrariesToPath(path);
        manager.LoadLibrariesFromPath(folder.path(), true);
    }
    state.SetItemsProcessed(state.iterations() * 512);
    state.counters["lock_wait_max_us"] = benchmark::Counter(double(probe.longest.load()));
    state.counters["lock_wait_mean_us"] =
        benchmark::Counter(probe.takes.load() ? double(probe.total.load()) / double(probe.takes.load()) : 0.0);
}
BENCHMARK(BM_SaveAndLoad512Libraries)->Unit(benchmark::kMillisecond);

// The yardstick: the same probe while nothing else takes the lock, so the figures above can be read
// against the machine's own scheduling delays.
static void BM_LockProbeAlone(benchmark::State& state)
{
    LibrarySetup setup;
    LockProbe probe(setup.system);
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    state.counters["lock_wait_max_us"] = benchmark::Counter(double(probe.longest.load()));
    state.counters["lock_wait_mean_us"] =
        benchmark::Counter(probe.takes.load() ? double(probe.total.load()) / double(probe.takes.load()) : 0.0);
}
BENCHMARK(BM_LockProbeAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

// The user menus' rebuild alone: 512 items relabelled under the lock, sorted and listed after it.
static void BM_RebuildUserMenus(benchmark::State& state)
{
    LibrarySetup setup;
    cLibraryManager manager(nullptr);
    LockProbe probe(setup.system);
    for (auto _ : state)
        manager.RebuildUserLibModelsSlot();
    state.counters["lock_wait_max_us"] = benchmark::Counter(double(probe.longest.load()));
}
BENCHMARK(BM_RebuildUserMenus)->Unit(benchmark::kMillisecond);
