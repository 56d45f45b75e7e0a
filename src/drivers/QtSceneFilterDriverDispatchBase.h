// What the filter switches of one screen talk to: the set of bits being edited, its readiness, and the
// table of the switches registered under their bits.
#pragma once

#include "KXTypes.h"

#include <QObject>

#include <array>
#include <vector>

class cQtSceneFilterDriverBase;

class cQtSceneFilterDriverDispatchBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool sceneFilterReady READ sceneFilterReady NOTIFY sceneFilterReadyChanged)

public:
    static constexpr UWORD kNumFilterDrivers = 88;

    explicit cQtSceneFilterDriverDispatchBase(QObject* parent = nullptr);
    ~cQtSceneFilterDriverDispatchBase() override;

    virtual void SetFilterBit(UWORD Index, UBYTE Value) = 0;
    virtual void SetSceneIndex(UWORD SceneIndex) = 0;
    virtual void CommitChanges() = 0;
    virtual void RequestSceneFilter() = 0;
    virtual bool sceneFilterReady() const = 0;

    // GUI thread. Several switches may share one bit (one screen shows an item twice); each is kept,
    // and leaving removes only the driver that leaves. An index beyond the table is ignored.
    void RegisterDriver(UWORD Index, cQtSceneFilterDriverBase* Driver);
    void UnregisterDriver(UWORD Index, cQtSceneFilterDriverBase* Driver);

signals:
    void sceneFilterReadyChanged();
    void sendMessageFailed();
    void sceneIndexOutOfRange();

protected:
    // The drivers of one bit, in registration order.
    const std::vector<cQtSceneFilterDriverBase*>& DriversOf(UWORD Index) const { return mDrivers[Index]; }

private:
    std::array<std::vector<cQtSceneFilterDriverBase*>, kNumFilterDrivers> mDrivers;
};
