// Connects the soft-rotary settings of the console to the soft rotary manager: a copy of all rotaries,
// batches of edited rotaries sent at the next scan, and a signal for every rotary that changes.
#pragma once

#include "SoftRecordDriverBase.h"

#include <QMetaType>
#include <QObject>

Q_DECLARE_METATYPE(sNVSoftRotary)

using sSoftRotaryChange = cSoftRecordDriverBase<sSoftRotaryRecords>::sChange;

class cQtSoftRotaryDriver : public QObject, public cSoftRecordDriverBase<sSoftRotaryRecords>
{
    Q_OBJECT

public:
    // Callers hold the data lock. The manager builds it with the on-request scan style and owns it.
    explicit cQtSoftRotaryDriver(eCMNetObjectScanStyle scanStyle);

    void GetSoftRotaryBuffer(sNVSoftRotary (&rotaries)[kCount]) const { CopyRecords(rotaries); }
    void ApplySoftRotaryChanges(const std::vector<sSoftRotaryChange>& changes) { ApplyChanges(changes); }

signals:
    void SoftRotaryChangedSignal(UBYTE Index, sNVSoftRotary Rotary);
    void SoftRotaryBufferChangedSignal();

protected:
    void RecordChanged(UBYTE index, const sNVSoftRotary& rotary) override
    {
        emit SoftRotaryChangedSignal(index, rotary);
    }
    void BufferChanged() override { emit SoftRotaryBufferChangedSignal(); }
};
