// The test singleton of the Qt Quick Test runners.
#include "QmlTestConsole.h"

#include "BoxInfo.h"
#include "BreakpointTables.h"
#include "CCDriver.h"
#include "InProcessConsoleSystem.h"
#include "MessageResponderSet.h"
#include "NVData.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "ResourceCalls.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QMetaMethod>
#include <QTest>
#include <QWindow>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQmlContext>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QVariantMap>
#include <qqml.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// Every driver sits on the gate (a real recipient over the record), channel-specific, scanned on request.
constexpr UBYTE kDest = DEST_GATE;

} // namespace

QmlTestConsole::QmlTestConsole() : mConsole(std::make_unique<InProcessConsoleSystem>()) {}

QmlTestConsole::~QmlTestConsole()
{
    // The drivers are destroyed here rather than with the members, since only here is the data
    // lock held. The system is still whole at this point, and the lock is released before mConsole
    // itself goes.
    QMutexLocker lock(&mConsole->System()->DataLock());
    mDrivers.clear();
}

QmlTestConsole* QmlTestConsole::Register()
{
    auto* console = new QmlTestConsole;
    // One object serves both modules, so what a test does through one name is seen through the
    // other.
    qmlRegisterSingletonInstance("KXTest", 1, 0, "TestConsole", console);
    // The console once more, for the test case of the same module, which may not import its own module.
    qmlRegisterSingletonInstance("KXTestCaseSupport", 1, 0, "TestConsole", console);
    qmlRegisterType(QUrl(QStringLiteral("qrc:/kxtest/KXTestCase.qml")), "KXTest", 1, 0, "KXTestCase");
    return console;
}

// Made on the GUI thread under the data lock, as holders do; kept until the console goes.
template <class T, class... Args> T* QmlTestConsole::Make(Args... args)
{
    QMutexLocker lock(&mConsole->System()->DataLock());
    T* driver = new T(args...);
    // The list owns the driver, and the pointer returned is only borrowed: it dangles once the
    // console is destroyed.
    mDrivers.emplace_back(driver);
    return driver;
}

cParamDriver* QmlTestConsole::paramDriver(int param, int channel)
{
    // The channel is given twice with a fixed 0 between, and the destination is the one
    // sendFromConsole() and mirrorValue() use, so a driver, the values sent to it and the mirror
    // read back meet on the same param and channel.
    return Make<cParamDriver>(UBYTE(param), eRegistryDest(kDest), UBYTE(channel), UBYTE(0), UBYTE(channel), true,
                              false, CMNET_OBJ_SCAN_ON_REQUEST);
}

cCCDriver* QmlTestConsole::ccDriver(int min, int max, int param, int channel)
{
    return Make<cCCDriver>(UWORD(min), UWORD(max), UBYTE(param), eRegistryDest(kDest), UBYTE(channel), UBYTE(0),
                           UBYTE(channel), true, false, CMNET_OBJ_SCAN_ON_REQUEST);
}

cNonLinearCCDriver* QmlTestConsole::faderDriver(int param, int channel)
{
    // Every fader driver is handed the address of the one global law; no copy is made here.
    return Make<cNonLinearCCDriver>(&gFaderLaw, UBYTE(param), eRegistryDest(kDest), UBYTE(channel), UBYTE(0),
                                    UBYTE(channel), true, false, CMNET_OBJ_SCAN_ON_REQUEST);
}

void QmlTestConsole::sendFromConsole(int param, int channel, int value)
{
    // Runs on the caller's thread and takes no lock at this level, unlike
    // sendFromConsoleOnThread().
    mConsole->SendFromConsole(kDest, UBYTE(param), UBYTE(channel), 0, UWORD(value));
}

void QmlTestConsole::sendFromConsoleOnThread(int param, int channel, int value)
{
    // Capturing by reference is sound only because the thread is joined before this method
    // returns. The caller must not hold the data lock: it would wait in join() for a thread that
    // waits for that lock.
    std::thread thread([&] {
        QMutexLocker lock(&mConsole->System()->DataLock());
        mConsole->SendFromConsole(kDest, UBYTE(param), UBYTE(channel), 0, UWORD(value));
    });
    thread.join();
}

void QmlTestConsole::runTicks()
{
    mConsole->RunTicks();
}

int QmlTestConsole::mirrorValue(int param, int channel) const
{
    return mirrorValueOf(kDest, param, channel);
}

int QmlTestConsole::mirrorValueOf(int dest, int param, int channel) const
{
    return int(mConsole->MirrorValue(UBYTE(dest), UBYTE(param), UWORD(channel)));
}

int QmlTestConsole::mirrorMixValueOf(int dest, int param, int channel, int mix) const
{
    return int(mConsole->MirrorValue(UBYTE(dest), UBYTE(param), UWORD(channel), UBYTE(mix)));
}

int QmlTestConsole::sentCount()
{
    return int(mConsole->Link().Sent().size());
}

QVariantList QmlTestConsole::sentMessages() const
{
    // The list is a copy, so a later clearSent() leaves it as it was.
    QVariantList messages;
    for (const cCMNetMessage& message : mConsole->Link().Sent()) {
        QVariantList bytes;
        for (std::uint32_t i = 0; i < message.GetLength(); ++i)
            bytes << int(message.GetData()[i]);
        messages << QVariantMap{{QStringLiteral("bytes"), bytes}, {QStringLiteral("reserved"), int(message.GetReserved())}};
    }
    return messages;
}

void QmlTestConsole::clearSent()
{
    mConsole->Link().Clear();
}

void QmlTestConsole::keepRecord()
{
    // The whole record is copied under the lock, so a thread that writes it under the same lock
    // cannot leave the copy half old and half new. The buffer is made once, and each later call
    // overwrites it.
    QMutexLocker lock(&mConsole->System()->DataLock());
    if (!mKeptRecord)
        mKeptRecord = std::make_unique<sNVData>();
    *mKeptRecord = mConsole->System()->GetNVData()->mData;
}

void QmlTestConsole::saveRecord()
{
    // Kept apart from mKeptRecord, so that a test can move the point of comparison without losing
    // the state it will go back to.
    QMutexLocker lock(&mConsole->System()->DataLock());
    if (!mSavedRecord)
        mSavedRecord = std::make_unique<sNVData>();
    *mSavedRecord = mConsole->System()->GetNVData()->mData;
}

QVariantList QmlTestConsole::recordChanges() const
{
    constexpr int kMaxReported = 16;
    QVariantList offsets;
    // With nothing kept the answer is the same empty list as for an unchanged record, so
    // keepRecord() has to come first.
    if (!mKeptRecord)
        return offsets;
    QMutexLocker lock(&mConsole->System()->DataLock());
    const auto* kept = reinterpret_cast<const UBYTE*>(mKeptRecord.get());
    const auto* live = reinterpret_cast<const UBYTE*>(&mConsole->System()->GetNVData()->mData);
    // A walk asks after every action, and nearly all of the record is unchanged: blocks are compared whole
    // first (test code is built unoptimised; the byte loop alone took a twelfth of a walk's time).
    constexpr std::size_t kBlock = 4096;
    // The last block is cut to the record's size: 10000 bytes would give blocks starting at 0,
    // 4096 and 8192, the last ending at 10000. Both loops test the limit, so the search stops at
    // the sixteenth offset.
    for (std::size_t start = 0; start < sizeof(sNVData) && offsets.size() < kMaxReported; start += kBlock) {
        const std::size_t end = std::min(start + kBlock, sizeof(sNVData));
        if (std::memcmp(kept + start, live + start, end - start) == 0)
            continue;
        // Offsets count from the start of the record, not of the block: if only byte 5000 differs,
        // the first block is skipped, this loop starts at 4096 and reports 5000. A wider field
        // gives one offset for each of its bytes that differs.
        for (std::size_t i = start; i < end && offsets.size() < kMaxReported; ++i) {
            if (kept[i] != live[i])
                offsets << int(i);
        }
    }
    return offsets;
}

void QmlTestConsole::restoreRecord()
{
    // Without a saved record nothing is written and no update is announced.
    if (!mSavedRecord)
        return;
    // From a second thread under the data lock, as the system-call thread delivers a recall.
    std::thread systemCall([&] {
        cCMNet2System* system = mConsole->System();
        // Held over both the copy and the announcement, so that no other holder of the lock can
        // come between the new record and its update. As in sendFromConsoleOnThread(), the caller
        // must not hold it.
        QMutexLocker lock(&system->DataLock());
        system->GetNVData()->mData = *mSavedRecord;
        cCMNetMessage update =
            InProcessConsoleSystem::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SCENE, 0, 0, DEST_REGISTRY);
        system->SendLocalMessage(update, nullptr);
    });
    systemCall.join();
    // Delivers what the update queued for objects of this thread, so that it has been handled when
    // the call returns. It must follow the join, as before that the other thread may not have
    // posted everything yet.
    QCoreApplication::sendPostedEvents();
}

void QmlTestConsole::setBoxID(int boxID)
{
    cCMNet2System* system = mConsole->System();
    QMutexLocker lock(&system->DataLock());
    const cBoxInfo* info = system->GetBoxInfo();
    // The version parts are read from the present info before the call is entered, and handed back
    // with the new id.
    system->SetBoxInfo(boxID, info->GetMajorVersion(), info->GetMinorVersion(), info->GetPatchVersion(),
                       info->GetRevision(), info->GetExtraByte());
}

int QmlTestConsole::boxID() const
{
    return mConsole->System()->GetBoxID();
}

void QmlTestConsole::installResponders()
{
    // A system that already has a responder is left as it is.
    if (!mConsole->System()->GetMessageResponder())
        InstallMessageResponders();
}

RecordingLink& QmlTestConsole::Link()
{
    return mConsole->Link();
}

QVariantList QmlTestConsole::busyObjects(QObject* root) const
{
    QVariantList busy;
    if (!root)
        return busy;
    // The classes are matched by name because they are private to Qt. inherits() takes subclasses
    // too, so a ListView counts as a Flickable and a NumberAnimation as an animation.
    const auto isBusy = [](const QObject* object) {
        if (object->inherits("QQuickFlickable"))
            return object->property("moving").toBool() || object->property("flicking").toBool();
        if (object->inherits("QQmlTimer") || object->inherits("QQuickAbstractAnimation"))
            return object->property("running").toBool();
        return false;
    };
    // findChildren() returns only what lies below root, so root is tested apart. It follows
    // QObject parents, not the visual tree.
    if (isBusy(root))
        busy << QVariant::fromValue(root);
    for (QObject* object : root->findChildren<QObject*>())
        if (isBusy(object))
            busy << QVariant::fromValue(object);
    return busy;
}

namespace {
bool IsIdle(const QObject* object)
{
    if (object->inherits("QQuickFlickable"))
        return !object->property("moving").toBool() && !object->property("flicking").toBool();
    // An object without a "running" property gives an invalid value, which reads as false, and so
    // counts as idle.
    return !object->property("running").toBool();
}
} // namespace

bool QmlTestConsole::waitIdle(const QVariantList& objects, int timeout)
{
    // Watched through guarded pointers because events run during the wait and may delete any of
    // these objects; a deleted one counts as idle. Entries that hold no object are left out.
    std::vector<QPointer<QObject>> watched;
    for (const QVariant& each : objects)
        if (QObject* object = each.value<QObject*>())
            watched.emplace_back(object);
    const auto idle = [&watched] {
        for (const QPointer<QObject>& object : watched)
            if (object && !IsIdle(object))
                return false;
        return true;
    };
    // A negative timeout is raised to 0, since QDeadlineTimer takes a negative number as no
    // deadline at all. With 0 the loop body does not run and the call only reports the present
    // state.
    const QDeadlineTimer deadline(std::max(0, timeout));
    // Wakes the wait at the deadline when no event comes before it.
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.start(std::max(0, timeout));
    while (!idle() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // As Qt Quick Test's waits do: what was closed is deleted as the loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asked afresh, because the turn that passed the deadline may also have stopped the last
    // object.
    return idle();
}

void QmlTestConsole::deliverQueuedCalls()
{
    // A null receiver means every object of this thread, and the type limits it to queued calls:
    // timers, deferred deletions and other posted events stay where they are.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void QmlTestConsole::deleteNow(const QVariantList& objects)
{
    // All candidates are gathered before the first deletion, while every pointer given can still
    // be asked for its owner. Objects owned by C++ are passed over. A pointer cleared meanwhile
    // yields null, and deleting null does nothing.
    QList<QPointer<QObject>> doomed;
    for (const QVariant& value : objects) {
        QObject* object = value.value<QObject*>();
        if (object && QQmlEngine::objectOwnership(object) == QQmlEngine::JavaScriptOwnership)
            doomed.append(object);
    }
    // One may own another: each is deleted only while it is still there.
    for (const QPointer<QObject>& object : doomed)
        delete object.data();
}

int QmlTestConsole::incubating(QObject* object) const
{
    // The count is for the whole engine, not for what lies under the object. An object without an
    // engine, or an engine without a controller, also gives 0.
    QQmlEngine* engine = object ? qmlEngine(object) : nullptr;
    QQmlIncubationController* controller = engine ? engine->incubationController() : nullptr;
    return controller ? controller->incubatingObjectCount() : 0;
}

int QmlTestConsole::incubateStep(QObject* object)
{
    QQmlEngine* engine = object ? qmlEngine(object) : nullptr;
    QQmlIncubationController* controller = engine ? engine->incubationController() : nullptr;
    if (!controller)
        return 0;
    // A time already spent: the engine stops after the first piece.
    if (controller->incubatingObjectCount() > 0)
        controller->incubateFor(0);
    // Read after the step, and it may equal the count before, since one object can take several
    // steps. Calling until the answer is 0 finishes the making.
    return controller->incubatingObjectCount();
}

int QmlTestConsole::halfMade(QObject* object) const
{
    auto* root = qobject_cast<QQuickItem*>(object);
    if (!root)
        return 0;
    int count = 0;
    // Applies to direct children only: an item deeper down is judged when the recursion reaches
    // its own parent, and counts only if that is a loader.
    const bool loader = root->inherits("QQuickLoader");
    for (QQuickItem* child : root->childItems()) {
        if (loader) {
            // Only a document's content: the items Qt makes for an item's layer have no context at all.
            const QQmlContext* context = qmlContext(child);
            // Qt puts "_QML" into the class name of a type that a document defines or extends, as
            // in Page_QMLTYPE_12; a plain QQuickRectangle has none and is not counted.
            const bool document = QByteArray(child->metaObject()->className()).contains("_QML");
            if (document && (!context || !context->isValid()))
                ++count;
        }
        count += halfMade(child);
    }
    return count;
}

void QmlTestConsole::keyClick(QObject* window, int key)
{
    // Anything that is not a window is ignored without a word.
    if (auto* target = qobject_cast<QWindow*>(window))
        QTest::keyClick(target, Qt::Key(key));
}

namespace {
// isSignalConnected is protected; a test reads it through a subclass that adds nothing.
struct sSignalReader : QObject {
    static bool Connected(const QObject* object, const QMetaMethod& method)
    {
        return static_cast<const sSignalReader*>(object)->isSignalConnected(method);
    }
};
} // namespace

bool QmlTestConsole::listened(QObject* object, const QString& signal) const
{
    if (!object)
        return false;
    const QMetaObject* meta = object->metaObject();
    // Counting from 0 takes in inherited signals. Only the name is compared, so for an overloaded
    // signal the first overload found decides. An unknown name answers false, just as an unheard
    // signal does.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && QString::fromLatin1(method.name()) == signal)
            return sSignalReader::Connected(object, method);
    }
    return false;
}

QVariantList QmlTestConsole::timedObjects(QObject* root) const
{
    QVariantList timed;
    if (!root)
        return timed;
    // The same three families that busyObjects() and IsIdle() know, so this list can be handed to
    // waitIdle(). A family added to one has to be added to the others.
    const auto isTimed = [](const QObject* object) {
        return object->inherits("QQuickFlickable") || object->inherits("QQmlTimer") ||
               object->inherits("QQuickAbstractAnimation");
    };
    if (isTimed(root))
        timed << QVariant::fromValue(root);
    for (QObject* object : root->findChildren<QObject*>())
        if (isTimed(object))
            timed << QVariant::fromValue(object);
    return timed;
}

namespace {
// All direct children are tested before any is entered, but then each branch is searched to its
// bottom in turn. If neither A nor B matches, a match at A > C > x is found before one at B > x.
// The parent itself is not tested.
QObject* FindVisualChild(QQuickItem* parent, const QString& objectName)
{
    const QList<QQuickItem*> children = parent->childItems();
    for (QQuickItem* child : children)
        if (child->objectName() == objectName)
            return child;
    for (QQuickItem* child : children)
        if (QObject* found = FindVisualChild(child, objectName))
            return found;
    return nullptr;
}
} // namespace

QObject* QmlTestConsole::findChild(QObject* parent, const QString& objectName) const
{
    if (!parent)
        return nullptr;
    if (auto* item = qobject_cast<QQuickItem*>(parent))
        if (QObject* found = FindVisualChild(item, objectName))
            return found;
    // Reached when the parent is not an item, such as a window, or when no visual descendant
    // matches; it also finds objects that are not items, such as timers.
    return parent->findChild<QObject*>(objectName);
}

QVariantList QmlTestConsole::resourceCalls(const QStringList& callees) const
{
    return FindResourceCalls(callees);
}
