// The engine's incubation controller and the QML singleton "IdleIncubation": objects made asynchronously
// are made in short turns in the window's idle time, and content that asked to be made ahead of need is
// made, one piece at a time, whenever the window is not answering the person.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QQmlIncubationController>

#include <vector>

class QJSEngine;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

class cIdleIncubationController : public QObject, public QQmlIncubationController
{
    Q_OBJECT

public:
    // One turn of making: an input or a frame that comes meanwhile waits no longer than this (and the one
    // object under way when it runs out).
    static constexpr int kTurnMs = 5;
    // After a person's act (press, release, key, wheel or touch), what was under way waits until the
    // window has drawn the act's picture; an act that draws nothing lets it go on after this long.
    static constexpr int kPictureWaitMs = 250;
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

    // Queues `loader` (a Loader) to be made ahead of need, lower ranks first: while the window is not
    // answering the person and no other queued content is being made, it is made asynchronously while
    // its property "aheadAllowed" holds and it is not active yet. A loader offered again keeps its place.
    Q_INVOKABLE void makeAhead(QObject* loader, int rank);
    // Whether queued content is being made, laid out, or waits to be.
    Q_INVOKABLE bool aheadPending() const;
    // `loader` is wanted now (shown, or needed at once). What its content still makes asynchronously
    // for the parts that show (loaders of its own in sight, or hidden only while they make their content)
    // is completed at once, before the window's next frame, held or not: the person waits for it. Its
    // hidden parts are made afterwards, in turns. A loader out of any window (inside
    // content made ahead) is made in turns until that content is wanted.
    Q_INVOKABLE void wantedNow(QObject* loader);
    // What `loader` is still making, made now, through Qt's own path (the loader turning synchronous and
    // back); a binding of its "asynchronous" stays.
    Q_INVOKABLE void finish(QObject* loader);
    // Whether queued content is being made now.
    bool AheadUnderWay() const { return !mCurrent.isNull(); }

protected:
    void incubatingObjectCountChanged(int count) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private slots:
    void AheadStatusSlot();
    void FrameSwappedSlot();

private:
    struct sAhead {
        QPointer<QObject> mLoader;
        int mRank = 0;
    };
    // A walk over content made out of the window that runs the polish of the items that lay out in it,
    // parents before their children, a turn at a time; what a polish makes is walked as well.
    struct sPass {
        QPointer<QObject> mLoader;
        std::vector<QPointer<QQuickItem>> mPending;
        int mItems = 0;
        int mLastItems = -1; // the items the last finished pass walked; -1 before the first
        bool mUntilSettled = false; // passes go on until one finds nothing new
    };

    // Not answering the person: no act waits for its picture.
    bool Answered() const { return !mAwaitingPicture; }
    // The work of timer `id`.
    void Work(int id);
    bool Held() const;
    void ScheduleTurn();
    void Turn();
    void ScheduleNextAhead();
    void StartNextAhead();
    void PersonActed(QObject* watched);
    void PictureShown();
    // The content being made is made (its loader ready and its own loaders done): laid out once, then
    // the next one may start; it is laid out until settled once the queue is done.
    void CurrentMade();
    void EndCurrent();
    void StartPass(QObject* loader, bool untilSettled);
    // A turn of the pass under way; true when it has finished.
    bool ContinuePass(const QElapsedTimer& turn);
    void PassFinished();
    // Whether the content being made has loaders of its own still loading.
    bool InnerLoading();
    // The next made content to lay out until settled, once nothing else is made.
    void SettleNext();
    QObject* NextToSettle();
    // What the loaders wanted now still make where they show, made now.
    void CompleteWanted();
    // What `loader`'s content still makes asynchronously where it shows, made now.
    void CompleteNow(QObject* loader);
    void WatchWindow(QQuickWindow* window);

    QPointer<QQmlEngine> mEngine;
    QBasicTimer mTurn;      // the next turn
    QBasicTimer mPicture;   // an act's picture did not come
    QBasicTimer mNextAhead; // the next queued content
    QBasicTimer mLayOut;    // the next lay-out pass
    QBasicTimer mComplete;  // content is wanted now: what it still makes where it shows, made
    std::vector<sAhead> mQueue;
    QPointer<QObject> mCurrent; // the content being made ahead
    QList<QPointer<QObject>> mWanted; // the loaders wanted now, until what they show is completed
    QList<QPointer<QObject>> mInnerLoading; // its own loaders found loading
    QMetaObject::Connection mCurrentStatus;
    QMetaObject::Connection mCurrentGone;
    // Made ahead and laid out once: laid out until settled once nothing else waits.
    std::vector<QPointer<QObject>> mToSettle;
    sPass mPass;
    bool mPassActive = false;
    // An act waits for its picture: the window has synchronised a frame since, and the controller waits
    // for that frame on screen.
    bool mAwaitingPicture = false;
    bool mSyncedSinceAct = false;
    // While an act waits for its picture: the objects under way before it, whose turns wait; what the act
    // asks for is made at once.
    int mHeldCount = -1;
    QPointer<QQuickWindow> mWindow;
};
