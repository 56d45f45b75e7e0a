// What each frame of a window changed: for looking into acts that draw more frames than their picture
// needs. Before every frame (as the window's animations have advanced and its items are polished) the
// shown items are compared with how they were before the frame before, and what moved, appeared or
// changed its look is printed.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <string>
#include <unordered_map>

class QQuickItem;
class QQuickWindow;

class cFrameTrace : public QObject
{
    Q_OBJECT

public:
    explicit cFrameTrace(QQuickWindow* window);

    // An act starts: what is shown now is what its frames are compared with.
    void Begin(const std::string& label);
    // The act has settled: its frames, and for each what it changed, to standard output.
    void End();

private slots:
    // A canvas painted: its picture changes in the next frame without any of its properties changing.
    void PaintedSlot();

private:
    using tSnapshot = std::unordered_map<const QQuickItem*, QStringList>;

    void Take(tSnapshot& into);
    void TakeItem(const QQuickItem* item, tSnapshot& into);
    void OnFrame();
    static QString Describe(const QQuickItem* item);

    QQuickWindow* mWindow;
    bool mActive = false;
    std::string mLabel;
    std::chrono::steady_clock::time_point mStart;
    int mPasses = 0;
    std::atomic<int> mSwapped{0};
    tSnapshot mLast;
    std::string mReport;
    QStringList mPainted; // canvases painted since the frame before
};
