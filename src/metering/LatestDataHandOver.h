// Tells the thread an object lives on, from any other thread, that new data waits: at most one call is
// pending at a time, so a burst of readings while that thread is busy becomes one call that reads the
// latest data, and posting the call allocates nothing.
#pragma once

#include <QEvent>
#include <QObject>

#include <atomic>

class cLatestDataHandOver : public QObject
{
    Q_OBJECT

public:
    // Lives on the constructing thread, where Due is emitted.
    cLatestDataHandOver();
    ~cLatestDataHandOver() override;

    // Any thread: asks for one Due unless one is pending already.
    void Post();

signals:
    // On the owner's thread. Data posted once Due has begun asks for another Due.
    void Due();

protected:
    bool event(QEvent* event) override;

private:
    class cDueEvent;

    std::atomic<bool> mPending{false};
    // Qt deletes a delivered event only after its handler returns; a post made during the handler
    // therefore takes the other place. The places only ever hold a plain QEvent's bytes.
    alignas(QEvent) unsigned char mPlaces[2][sizeof(QEvent)];
    int mNextPlace = 0; // written only by the post that set mPending
};
