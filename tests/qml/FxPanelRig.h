// The one test rig of the FX rack and its panels (QML singleton "FxPanelRig" of module "KXTest", also used
// by the picture program of the rack): it selects FX and DUV returns through the real selection manager,
// runs programs and sets slots, globals and meters as the console would, on the process-wide console
// system and the real connection interface, and reports what the selected unit's slot drivers wrote and
// what went to the console.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

class RecordingLink;
class cCMNet2System;
class cFXDriverHolder;
class cParamDriver;
template <class T> class QQmlObjectListModel;

class FxPanelRig : public QObject
{
    Q_OBJECT

public:
    // The link records what the in-process console system would send; without one sent() stays empty.
    explicit FxPanelRig(RecordingLink* link = nullptr, QObject* parent = nullptr);
    ~FxPanelRig() override;

    // First of all: the 2.0 protocol unit (as discovering a 2.0 console selects it) before any FX meter
    // exists, the offline responders, and the rack's state as it is now, which reset() returns to.
    Q_INVOKABLE void prepare();
    // FX return n or DUV return n (from 1) becomes the selected channel; false when there is none.
    Q_INVOKABLE bool selectFxReturn(int number);
    Q_INVOKABLE bool selectDuvReturn(int number);
    // Main LR selected, the rack back to its prepared state with every program and slot 0, the records of
    // writes and sends emptied.
    Q_INVOKABLE void reset();
    // The FX unit behind the selected channel (0-11), -1 for any other channel.
    Q_INVOKABLE int selectedUnit() const;

    // Console-side recalls: the edits are written into the live record under the data lock, then one
    // scene-recall notice follows. Edits: "programs" [[unit, type], ...], "slots" [[unit, slot, raw], ...],
    // "routes" [[unit, channel index, routing type], ...] (a unit's input route), "sources" [[channel index,
    // source, routing type], ...] (a strip's channel source), "tap", "key", "scale".
    Q_INVOKABLE void setProgram(int unit, int type);
    // As a library recall changes a program: the type and every slot at the program's default in one recall.
    Q_INVOKABLE void runProgram(int unit, int type);
    Q_INVOKABLE void recall(const QVariantMap& edits);
    // Every slot of the selected unit's program at its lower bound (a fresh record holds 0, which reads as
    // -2048 in most slots).
    Q_INVOKABLE void fillProgramSlots();

    // Console-side parameter messages without a source, delivered from a second thread under the data
    // lock as the system-call thread does.
    Q_INVOKABLE void setSlot(int slot, int raw);
    Q_INVOKABLE void injectParam(int dest, int param, int channel, int mix, int value);
    // The console-wide FX settings 16 (tap delay), 17 (key) and 18 (scale), 32-bit.
    Q_INVOKABLE void setGlobal(int param, int value);
    // A meter message with the word of the selected channel's meter point as the 2.0 protocol lays it
    // out (a gain in 1/256 dB, or a byte for the byte meters), then one refresh tick, so that the meter
    // announces it at once.
    Q_INVOKABLE void injectFxMeter(int point, int gain);

    // The console's version as its discovery reply gives it (the same box, revision and extra byte);
    // reset() returns to the version prepare() found.
    Q_INVOKABLE void setConsoleVersion(int major, int minor, int patch);

    // The mirror's value of slot i of the selected unit.
    Q_INVOKABLE int slot(int index) const;
    // Every value change of the selected unit's 72 slot drivers, in order: { slot, value }.
    Q_INVOKABLE QVariantList writes() const { return mWrites; }
    Q_INVOKABLE void clearWrites() { mWrites.clear(); }
    // What went to the console (after TestConsole.runTicks()), one hexadecimal frame text each.
    Q_INVOKABLE QStringList sent() const;
    Q_INVOKABLE void clearSent();

private:
    struct sRackState;

    bool Select(int listIndex, int number);
    cFXDriverHolder* Holder() const;
    void WatchSlotDrivers();
    // Runs the edit under the data lock on a thread of its own, then delivers what it posted.
    void OnSystemThread(const std::function<void(cCMNet2System&)>& edit) const;

    RecordingLink* mLink;
    std::unique_ptr<sRackState> mPrepared;
    QPointer<QQmlObjectListModel<cParamDriver>> mWatched;
    QVariantList mWrites;
    bool mVersionChanged = false;
};
