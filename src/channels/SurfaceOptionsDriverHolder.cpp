// Surface options: five drivers of the surface-options destination, owned here.
#include "SurfaceOptionsDriverHolder.h"

#include "QtSurfaceOptionsDriver.h"

// Creates one driver per option, each bound to its own parameter number and given no QObject
// parent, so the destructor here is what frees them.
cSurfaceOptionsDriverHolder::cSurfaceOptionsDriverHolder(QObject* parent)
    : QObject(parent), mLedBrightness(new cQtSurfaceOptionsDriver(kLedBrightnessParam, nullptr)),
      mTouchBrightness(new cQtSurfaceOptionsDriver(kTouchBrightnessParam, nullptr)),
      mStripBrightness(new cQtSurfaceOptionsDriver(kStripBrightnessParam, nullptr)),
      mBarBrightness(new cQtSurfaceOptionsDriver(kBarBrightnessParam, nullptr)),
      mBarBalance(new cQtSurfaceOptionsDriver(kBarBalanceParam, nullptr))
{
}

cSurfaceOptionsDriverHolder::~cSurfaceOptionsDriverHolder()
{
    // Walks the addresses of the members, not their values, so that each pointer can be reset to
    // null once its driver is gone.
    for (cQtSurfaceOptionsDriver** member :
         {&mLedBrightness, &mTouchBrightness, &mStripBrightness, &mBarBrightness, &mBarBalance}) {
        delete *member;
        *member = nullptr;
    }
}

#include "moc_SurfaceOptionsDriverHolder.cpp"
