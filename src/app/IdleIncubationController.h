// The engine's incubation controller and the QML singleton "IdleIncubation": objects made asynchronously
// are made in short turns in the window's idle time, and content that asked to be made ahead of need is
// made, one piece at a time, once the person rests.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlIncubationController>

#include <vector>

class QJSEngine;
class QQmlEngine;

class cIdleIncubationController : public QObject, public QQmlIncubationController
{
    Q_OBJECT

public:
    // How long the person rests (no press, release, key, wheel or touch) before content is made ahead of
    // need, and before turns held by the person's acting go on.
    static constexpr int kRestMs = 1000;
    // One turn of making: an input or a frame that comes meanwhile waits no longer than this.
    static constexpr int kTurnMs = 5;
    // Between two passes that lay out content made ahead out of the window: longer than a view's pause
    // before it fills its cache buffer.
    static constexpr int kLayoutPauseMs = 50;

    // Becomes `engine`'s incubation controller; it must outlive the engine or be deleted before it.
    explicit cIdleIncubationController(QQmlEngine* engine, QObject* parent = nullptr);
    ~cIdleIncubationController() override;
    cIdleIncubationController(const cIdleIncubationController&) = delete;
    cIdleIncubationController& operator=(const cIdleIncubationController&) = delete;

    // The controller of `engine`, made and installed on first use; null without an engine.
    static cIdleIncubationController* Of(QQmlEngine* engine);
    // The singleton provider.
    static QObject* QmlInstance(QQmlEngine* engine, QJSEngine*);

    // Queues `loader` (a Loader) to be made ahead of need, lower ranks first: while the person rests and
    // nothing else is being made, it is made asynchronously while its property "aheadAllowed" holds and
    // it is not active yet. A loader offered again keeps its place.
    Q_INVOKABLE void makeAhead(QObject* loader, int rank);
    // Whether queued content is being made or waits to be made now.
    Q_INVOKABLE bool aheadPending() const;
    // `loader` is wanted now (shown, or needed at once). If its content is the one being made ahead, what
    // that content still makes asynchronously (loaders of its own) is completed at once, held or not: the
    // person waits for it.
    Q_INVOKABLE void wantedNow(QObject* loader);
    // Whether queued content is being made now.
    bool AheadUnderWay() const { return !mCurrent.isNull(); }

protected:
    void incubatingObjectCountChanged(int count) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private slots:
    void AheadStatusSlot();

private:
    struct sAhead {
        QPointer<QObject> mLoader;
        int mRank = 0;
    };

    bool PersonRests() const;
    bool Held() const;
    void ScheduleTurn();
    void ScheduleNextAhead();
    void StartNextAhead();
    void PersonActed();
    // The content being made is made, or went with its loader: the next one may start.
    void EndCurrent();
    void RetryAhead();
    // Content made out of the window is laid out as the window lays out what it shows (views fill their
    // cache buffers, positioners and layouts place their children), so that its first show makes and
    // places nothing; made when a pass over it finds nothing new to make.
    void LayOutCurrent();
    // What `loader`'s content still makes asynchronously, made now.
    void CompleteNow(QObject* loader);

    QPointer<QQmlEngine> mEngine;
    QBasicTimer mTurn;      // the next turn, when nothing else waits
    QBasicTimer mRest;      // the person has rested kRestMs
    QBasicTimer mNextAhead; // the next queued content, after the last one is made
    QBasicTimer mLayOut;    // the next pass laying out the content made ahead
    QBasicTimer mComplete;  // the content being made ahead is wanted now: what it still makes, made
    QElapsedTimer mSinceAct;
    std::vector<sAhead> mQueue;
    QPointer<QObject> mCurrent; // the content being made ahead
    QPointer<QObject> mWanted;  // the same, once wanted
    QMetaObject::Connection mCurrentStatus;
    QMetaObject::Connection mCurrentGone;
    int mLaidOutItems = -1; // the items of the current content at the last pass; -1 before the first
    // While the person acts during a making ahead: the objects under way then, whose turns wait for
    // the rest; what is asked for meanwhile is made at once.
    int mHeldCount = -1;
};
