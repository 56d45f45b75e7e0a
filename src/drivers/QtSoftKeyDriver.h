// Connects the 32 soft-key assignments of the console to the soft key manager: a copy of all keys,
// batches of edited keys sent at the next scan, and a signal for every key that changes.
#pragma once

#include "SoftRecordDriverBase.h"

#include <QMetaType>
#include <QObject>

Q_DECLARE_METATYPE(sNVSoftKey)

using sSoftKeyChange = cSoftRecordDriverBase<sSoftKeyRecords>::sChange;

class cQtSoftKeyDriver : public QObject, public cSoftRecordDriverBase<sSoftKeyRecords>
{
    Q_OBJECT

public:
    // Callers hold the data lock. The manager builds it with the on-request scan style and owns it.
    explicit cQtSoftKeyDriver(eCMNetObjectScanStyle scanStyle);

    void GetSoftKeyBuffer(sNVSoftKey (&keys)[kCount]) const { CopyRecords(keys); }
    void ApplySoftKeyChanges(const std::vector<sSoftKeyChange>& changes) { ApplyChanges(changes); }

signals:
    void SoftKeyChangedSignal(UBYTE Index, sNVSoftKey Key);
    void SoftKeyBufferChangedSignal();

protected:
    void RecordChanged(UBYTE index, const sNVSoftKey& key) override { emit SoftKeyChangedSignal(index, key); }
    void BufferChanged() override { emit SoftKeyBufferChangedSignal(); }
};
