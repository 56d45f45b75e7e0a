// Scene filter driver holder: which bit each property stands for, and the creation, re-targeting and
// release of its drivers.
#include "SceneFilterDriverHolder.h"

#include "ConsoleLog.h"
#include "DriverCleaner.h"
#include "QtGlobalFilterDriver.h"
#include "QtNullSceneFilterDriverDispatch.h"
#include "QtSceneFilterDriver.h"
#include "QtSceneFilterDriverDispatch.h"
#include "SystemDataLock.h"

#include <QMetaProperty>

namespace {

// In property order. The mixes and the rest each get a second driver on their first bit (47 and 66),
// listed before their group.
constexpr std::array<UWORD, cSceneFilterDriverHolder::kNumDriverProperties> kPropertyBits = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,             // inputs
    11, 12, 13, 14, 15, 16, 17,                             // FX returns
    18, 19, 20, 21, 22, 23, 24,                             // DUV returns
    25,                                                     // global tap tempo
    47,                                                     // first of the mixes
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,             // groups
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46,                 // auxes
    47, 48, 49, 50, 51, 52, 53, 54, 55,                     // mains
    56, 57, 58, 59, 60, 61, 62, 63, 64, 65,                 // matrices
    66,                                                     // first of the rest
    66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, // DCA to the socket patches
    80, 81, 82, 83, 84, 85, 86, 87};                        // soft keys to all

} // namespace

cSceneFilterDriverHolder::cSceneFilterDriverHolder(int Mode, QObject* Parent) : QObject(Parent), mMode(Mode)
{
    sSystemDataLock lock;
    if (mMode == MODE_SCENE) {
        mDispatch = new cQtSceneFilterDriverDispatch(this);
        connect(mDispatch, &cQtSceneFilterDriverDispatchBase::sceneIndexOutOfRange, this,
                &cSceneFilterDriverHolder::indexOutOfRange);
    } else {
        mDispatch = new cQtNullSceneFilterDriverDispatch(this);
    }
    connect(mDispatch, &cQtSceneFilterDriverDispatchBase::sceneFilterReadyChanged, this,
            &cSceneFilterDriverHolder::sceneFilterReadyChanged);
    mCleaner = new cDriverCleaner(this);
    UpdateDrivers();
}

cSceneFilterDriverHolder::~cSceneFilterDriverHolder()
{
    sSystemDataLock lock;
    mCleaner->CleanProperties();
    delete mCleaner;
    mCleaner = nullptr;
    cQtSceneFilterDriverDispatchBase* dispatch = mDispatch;
    mDispatch = nullptr;
    delete dispatch;
}

UWORD cSceneFilterDriverHolder::BitOfProperty(int Position)
{
    return Position >= 0 && Position < kNumDriverProperties ? kPropertyBits[static_cast<std::size_t>(Position)]
                                                            : UWORD{0xFFFF};
}

void cSceneFilterDriverHolder::setSceneIndex(UWORD SceneIndex)
{
    if (mDispatch == nullptr)
        return;
    mDispatch->SetSceneIndex(SceneIndex);
    mDispatch->RequestSceneFilter();
}

void cSceneFilterDriverHolder::commitChanges()
{
    if (mDispatch != nullptr)
        mDispatch->CommitChanges();
}

bool cSceneFilterDriverHolder::sceneFilterReady() const
{
    return mDispatch == nullptr || mDispatch->sceneFilterReady();
}

void cSceneFilterDriverHolder::UpdateDrivers()
{
    for (std::size_t i = 0; i < mDrivers.size(); ++i)
        UpdateDriver(mDrivers[i], kPropertyBits[i]);
    // The driver properties are the first ones this class declares, in the order of the table.
    const int first = staticMetaObject.propertyOffset();
    for (int i = 0; i < kNumDriverProperties; ++i)
        staticMetaObject.property(first + i).notifySignal().invoke(this, Qt::DirectConnection);
}

void cSceneFilterDriverHolder::UpdateDriver(cQtSceneFilterDriverBase*& Driver, UWORD Bit)
{
    if (Driver != nullptr)
        return;
    switch (mMode) {
    case MODE_GLOBAL:
        Driver = new cQtGlobalFilterDriver(Bit);
        break;
    case MODE_SCENE:
        Driver = new cQtSceneFilterDriver(Bit, mDispatch);
        break;
    default:
        LOG_ERROR("cSceneFilterDriverHolder::%s Invalid Driver Type", "UpdateDriver");
        return;
    }
    mCleaner->AddProperty(&Driver);
}

#include "moc_SceneFilterDriverHolder.cpp"
