// The test singleton "TestConsole" (module "KXTest") of the Qt Quick Test runners: it makes real drivers on
// an in-process console system, sends console-side values and holds a units helper.
#pragma once

#include "UnitsHelper.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class InProcessConsoleSystem;
class RecordingLink;
class cCCDriver;
class cNonLinearCCDriver;
class cParamDriver;
struct sNVData;

class QmlTestConsole : public QObject
{
    Q_OBJECT
    // Stands in for the connection interface's units helper.
    Q_PROPERTY(cUnitsHelper* unitsHelper READ unitsHelper CONSTANT)

public:
    QmlTestConsole();
    ~QmlTestConsole() override;

    // Registers one instance as the singleton; the runner deletes it when the run ends.
    static QmlTestConsole* Register();

    Q_INVOKABLE cParamDriver* paramDriver(int param, int channel);
    Q_INVOKABLE cCCDriver* ccDriver(int min, int max, int param, int channel);
    Q_INVOKABLE cNonLinearCCDriver* faderDriver(int param, int channel);
    Q_INVOKABLE void sendFromConsole(int param, int channel, int value);
    // As the system-call thread delivers console values: on a thread of its own, under the data lock.
    Q_INVOKABLE void sendFromConsoleOnThread(int param, int channel, int value);
    Q_INVOKABLE void runTicks();
    Q_INVOKABLE int mirrorValue(int param, int channel) const;
    // A value of any destination's mirror, for drivers that live elsewhere (the channels' holders).
    Q_INVOKABLE int mirrorValueOf(int dest, int param, int channel) const;
    // The same for one mix of a channel; for a membership word (DCAs, mute groups) the mix is the bit.
    Q_INVOKABLE int mirrorMixValueOf(int dest, int param, int channel, int mix) const;
    Q_INVOKABLE int sentCount();
    // What was sent to the console since the last clearSent(): per message its bytes and the word that
    // travels beside them ("reserved").
    Q_INVOKABLE QVariantList sentMessages() const;
    Q_INVOKABLE void clearSent();
    // The live record as it is now, for recordChanges().
    Q_INVOKABLE void keepRecord();
    // Where the live record differs from the kept one: the offsets of the first differing bytes (at most
    // 16), empty when it is the same.
    Q_INVOKABLE QVariantList recordChanges() const;
    // The live record as it is now, for restoreRecord().
    Q_INVOKABLE void saveRecord();
    // The saved record back, announced as a scene update so that every driver and holder reads it again.
    Q_INVOKABLE void restoreRecord();
    // From now on the offline responders answer in the console's place, as in an offline session; for
    // the documents that need the console's answers (every driver of the system hears them).
    Q_INVOKABLE void installResponders();
    // The console model the system plays, by box id; the version stays.
    Q_INVOKABLE void setBoxID(int boxID);
    Q_INVOKABLE int boxID() const;
    // What is still under way under root, each object once: timers running, animations running, views
    // moving. A wait until the controls are idle compares it with what ran before an action.
    Q_INVOKABLE QVariantList busyObjects(QObject* root) const;
    // Everything under root that can be under way (timers, animations, views), running or not: a walk
    // keeps the list and reads their state.
    Q_INVOKABLE QVariantList timedObjects(QObject* root) const;
    // Until every object given is idle (a timer or animation not running, a view not moving), at most
    // timeout ms: the loop runs as events come, and the wait ends with the event that stops the last.
    // Answers whether all are idle.
    Q_INVOKABLE bool waitIdle(const QVariantList& objects, int timeout);
    // The queued calls posted so far (a refusal told when the event loop comes round), without letting the
    // loop render.
    Q_INVOKABLE void deliverQueuedCalls();
    // Deletes now the objects given that were made by script and are still there (a test's closed popups),
    // rather than when the loop comes round: a test that lets the loop run only where it must would keep
    // them alive, and following the console, until it ends.
    Q_INVOKABLE void deleteNow(const QVariantList& objects);
    // A key pressed and released on a window of the application, to its focused item (the main window a
    // test makes is not the test's own, which the test's keyClick reaches).
    Q_INVOKABLE void keyClick(QObject* window, int key);
    // How many objects the engine of `object` is making asynchronously now (loaders' content incubating).
    Q_INVOKABLE int incubating(QObject* object) const;
    // The smallest piece of what the engine of `object` makes asynchronously (one object, or one step of
    // completing what was made), made now, outside any turn of the controller: a test that takes these
    // steps without letting the loop run stops the making exactly where it wants to act. Answers how many
    // objects are still being made.
    Q_INVOKABLE int incubateStep(QObject* object);
    // How many items under a loader below `root` have lost the context they were being made in: content a
    // loader let go while it was still being made, left under it, whose next object is made into freed
    // memory. Read at once after an act, before the engine turns again.
    Q_INVOKABLE int halfMade(QObject* root) const;
    // Whether anything (a QML handler included) listens to the object's signal of that name.
    Q_INVOKABLE bool listened(QObject* object, const QString& signal) const;
    // TestCase's findChild, the same object found, without its cost: Qt Quick Test's own reads the item's
    // list of children anew for every child it looks at, each read an object the script engine makes and
    // collects, and a window with every page made ahead holds tens of thousands of items. First the items
    // below `parent` (its children, then each child's in turn), then any object below it.
    Q_INVOKABLE QObject* findChild(QObject* parent, const QString& objectName) const;
    // Every call of these functions in the application's resource documents (see FindResourceCalls).
    Q_INVOKABLE QVariantList resourceCalls(const QStringList& callees) const;
    cUnitsHelper* unitsHelper() { return &mUnitsHelper; }
    // What the system would have sent to the console.
    RecordingLink& Link();

private:
    template <class T, class... Args> T* Make(Args... args);

    std::unique_ptr<InProcessConsoleSystem> mConsole;
    cUnitsHelper mUnitsHelper;
    std::vector<std::unique_ptr<QObject>> mDrivers;
    std::unique_ptr<sNVData> mKeptRecord;
    std::unique_ptr<sNVData> mSavedRecord;
};
