// Object list model: the cost of one item property change reaching the views as one dataChanged of
// one row (the count of emitted signals per change is reported), and of reading a row's role.
#include "QQmlObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QObject>

#include <vector>

namespace {

class BenchItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(int colour READ colour NOTIFY colourChanged)

public:
    explicit BenchItem(QObject* parent) : QObject(parent) {}
    int level() const { return mLevel; }
    void setLevel(int level)
    {
        mLevel = level;
        emit levelChanged();
    }
    int colour() const { return 0; }

signals:
    void levelChanged();
    void colourChanged();

private:
    int mLevel = 0;
};

// A burst of changes over a list of `range(0)` items, the last rows first (the row search is linear).
void BM_PropertyChangeToDataChanged(benchmark::State& state)
{
    QObject owner; // items with a parent of their own are not adopted
    QQmlObjectListModel<BenchItem> model;
    std::vector<BenchItem*> items;
    for (int i = 0; i < state.range(0); ++i) {
        items.push_back(new BenchItem(&owner));
        model.append(items.back());
    }
    long emitted = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++emitted; });
    long changes = 0;
    int value = 0;
    for (auto _ : state) {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            (*it)->setLevel(++value);
            ++changes;
        }
    }
    state.SetItemsProcessed(changes);
    state.counters["dataChanged_per_change"] = benchmark::Counter(double(emitted) / double(changes));
}
BENCHMARK(BM_PropertyChangeToDataChanged)->Arg(8)->Arg(128);

void BM_DataByRole(benchmark::State& state)
{
    QObject owner;
    QQmlObjectListModel<BenchItem> model;
    model.append(new BenchItem(&owner));
    const QModelIndex row = model.index(0);
    const int role = model.roleForName("level");
    for (auto _ : state)
        benchmark::DoNotOptimize(model.data(row, role));
}
BENCHMARK(BM_DataByRole);

} // namespace

#include "ListModelBench.moc"
