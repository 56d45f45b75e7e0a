// One frame of an equaliser graph: five dirty bands at a width of 1000 columns, the combined curve,
// the strip of lines, fills and handles, and its clipping to the item. One mini-meter geometry
// rebuild over 16 columns, with its allocations. One compressor curve at 400 columns. One multiband
// recomputation at 649 columns with four bands on a real holder.
#include "AllocationCounter.h"
#include "AudioChannel.h"
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "ChannelConfigTable.h"
#include "ChannelManager.h"
#include "CompQmlBackEnd.h"
#include "FactoryDefaultTables.h"
#include "MBCBackEnd.h"
#include "MBCDriverHolder.h"
#include "MBCQmlBand.h"
#include "MiniMeterGroupItem.h"
#include "NVData.h"
#include "PEQQmlBackEnd.h"
#include "PEQQmlBand.h"

#include <benchmark/benchmark.h>

#include <QMutexLocker>
#include <QSGNode>

#include <cstring>
#include <memory>

namespace {

class BenchGraph : public cPEQQmlBackEnd
{
public:
    // updatePaintNode is protected in QQuickItem. Calling it through this subclass draws a frame's
    // geometry without a window or a render thread.
    QSGNode* Frame(QSGNode* node) { return updatePaintNode(node, nullptr); }
};

void BM_GraphFrameFiveDirtyBands(benchmark::State& state)
{
    BenchGraph graph;
    graph.setSize(QSizeF(1000, 325));
    graph.setAllowSizeChanges(true);
    auto list = graph.bandList();
    std::vector<cPEQQmlBand*> bands;
    for (int i = 0; i < 5; ++i) {
        auto* band = new cPEQQmlBand(&graph);
        list.append(&list, band);
        bands.push_back(band);
    }
    // The graph is started only once all five bands are in its list.
    graph.setQMLPEQObjectAndStart(nullptr);
    const UWORD frequencies[] = {15000, 22000, 30000, 40000, 50000};
    for (int i = 0; i < 5; ++i) {
        bands[size_t(i)]->SetFrequency(frequencies[i]);
        // Even bands get 9 * 256 = 2304 and odd ones -6 * 256 = -1536, which wraps round in the
        // unsigned word. The mix gives the combined curve both rises and dips.
        bands[size_t(i)]->SetGain(UWORD((i % 2 ? -6 : 9) * 256));
        bands[size_t(i)]->SetWidth(UWORD(i * 0x0300));
    }
    // The first frame builds the node outside the timing, so the loop measures updates only. The
    // loop drops the returned pointer, which relies on the item handing back the node it was
    // given: another one would leave this owner with the wrong node.
    std::unique_ptr<QSGNode> node(graph.Frame(nullptr));
    for (auto _ : state) {
        // The flag is set by hand in each pass because the bands' values never change in the loop,
        // so nothing else there would ask for their curves again.
        for (auto* band : bands)
            band->mDirty = true;
        graph.Frame(node.get());
        benchmark::DoNotOptimize(node.get());
    }
}
BENCHMARK(BM_GraphFrameFiveDirtyBands)->Unit(benchmark::kMicrosecond);

class BenchMiniMeters : public cMiniMeterGroupItem
{
public:
    QSGNode* Frame(QSGNode* node) { return updatePaintNode(node, nullptr); }
};

void BM_MiniMeterRebuildSixteenColumns(benchmark::State& state)
{
    BenchMiniMeters meters;
    meters.setSize(QSizeF(320, 120));
    meters.setBlockWidth(30);
    meters.setChannels(nullptr, 0, 16);
    // Switched off, every column shows its ten blocks.
    meters.setEnabled(false);
    // As with the graph, the node is made before counting, so its creation stays out of the
    // allocations per rebuild.
    std::unique_ptr<QSGNode> node(meters.Frame(nullptr));
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        meters.Frame(node.get());
        allocations += AllocationCounter::Count() - before;
        ++frames;
        benchmark::DoNotOptimize(node.get());
    }
    state.counters["allocs_per_rebuild"] = benchmark::Counter(double(allocations) / double(frames));
}
BENCHMARK(BM_MiniMeterRebuildSixteenColumns)->Unit(benchmark::kMicrosecond);

// A soft knee over 400 columns: every column through the knee polynomial, then the thinning.
void BM_CompressorCurve400(benchmark::State& state)
{
    cCompQmlBackEnd comp;
    comp.setSoftKnee(true);
    comp.setRatios({1.0, 2.0, 4.0});
    // Index 2 picks the last ratio, 4.0, so the list has to be in place first.
    comp.setRatioIndex(2);
    comp.setThreshold(-24.0f);
    comp.setWidthInPixels(400);
    comp.setHeightInPixels(300);
    for (auto _ : state) {
        // Called directly, so that each pass recalculates although no setting has changed.
        comp.UpdateLineCalculation();
        benchmark::DoNotOptimize(comp.getYPixelCoords().size());
    }
}
BENCHMARK(BM_CompressorCurve400)->Unit(benchmark::kMicrosecond);

// The multiband graph on the holder of FX return 1 at 649 columns with four bands: one recomputation
// with every band dirty (a crossover moved: Arg 1), and one of the sums alone (a meter moved: Arg 0).
class MultibandBench
{
public:
    // Builds a console system without a connection, from the first factory configuration, then the
    // channel manager, the holder and the graph, each resting on the one before. The system is
    // made the global one before any of the others exist.
    MultibandBench() : mSystem(new cCMNet2System(new cNVData(), new cBoxInfo()))
    {
        SetCMNet2System(mSystem);
        cNVData& record = *mSystem->GetNVData();
        std::memcpy(record.mData.mConfig.mBytes, FactoryDefaults::kConfigBytes[0], sizeof record.mData.mConfig.mBytes);
        // The stereo layout is derived from the configuration bytes just copied, and both are in
        // place before the channel manager is built.
        BuildChannelStereoLayout(record.mData.mConfig.mBytes, record);
        mManager = std::make_unique<cChannelManager>(mSystem->GetBoxInfo());
        {
            // The data lock is held while the strip is looked up and the holder is built on it,
            // and is released before the graph is made.
            QMutexLocker lock(&mSystem->DataLock());
            auto* strip = qobject_cast<cAudioChannel*>(mManager->GetChannelList(cChannel::FX_RETURN)->at(0));
            mHolder = std::make_unique<cMBCDriverHolder>(strip, mManager.get(), nullptr);
        }
        mGraph = std::make_unique<cMBCBackEnd>();
        mGraph->setAllowSizeChanges(true);
        mGraph->setSize(QSizeF(649, 325));
        auto list = mGraph->bandList();
        for (int i = 0; i < 4; ++i) {
            auto* band = new cMBCQmlBand(mGraph.get());
            band->setBandIndex(i);
            list.append(&list, band);
            band->setDriverHolder(mHolder.get());
            mBands.push_back(band);
        }
        // The graph gets the holder last, when all four bands are listed and have it too.
        mGraph->setDriver(mHolder.get());
    }
    // Takes things down in reverse: the graph uses the holder, the holder the manager's strip, and
    // the manager the system's box info. The explicit resets matter, because members are otherwise
    // destroyed only after this body, when the system is already deleted. The global pointer and
    // the table are put back because the benchmark function runs more than once, building a new
    // system each time.
    ~MultibandBench()
    {
        mGraph.reset();
        mHolder.reset();
        mManager.reset();
        SetCMNet2System(nullptr);
        delete mSystem;
        ResetChannelConfigTable();
    }
    // Calls the slots directly, so a recomputation finishes before this returns and needs no event
    // loop. The bands are marked before the graph's own update, so that the sums are taken from
    // their new curves.
    void Recompute(bool BandsDirty)
    {
        if (BandsDirty)
            for (auto* band : mBands)
                band->UpdateSPlaneCalculationSlot();
        mGraph->SPlaneUpdateSlot();
        mGraph->UpdateTimer();
    }
    const cMBCBackEnd& Graph() const { return *mGraph; }

private:
    cCMNet2System* mSystem;
    std::unique_ptr<cChannelManager> mManager;
    std::unique_ptr<cMBCDriverHolder> mHolder;
    std::unique_ptr<cMBCBackEnd> mGraph;
    std::vector<cMBCQmlBand*> mBands;
};

void BM_MultibandRecompute649(benchmark::State& state)
{
    MultibandBench bench;
    const bool bandsDirty = state.range(0) != 0;
    // One full pass first, so that the run with Arg 0 has band curves to sum.
    bench.Recompute(true);
    // A graph still dirty here has not done the work, and the loop would time next to nothing.
    // After SkipWithError the loop body is not entered.
    if (bench.Graph().Dirty())
        state.SkipWithError("the graph refused to recompute");
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::Count();
        bench.Recompute(bandsDirty);
        allocations += AllocationCounter::Count() - before;
        benchmark::DoNotOptimize(bench.Graph().grPoints());
    }
    state.counters["allocs_per_recompute"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_MultibandRecompute649)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
