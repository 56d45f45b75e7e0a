// Setup driver models: both are children of this object.
#include "SetupDriverModels.h"

#include "PaflSetupDriverModel.h"
#include "SigGenDriverModel.h"

cSetupDriverModels::cSetupDriverModels(QObject* boxInfo, QObject* parent)
    : QObject(parent), mSigGen(new cSigGenDriverModel(this)), mPafl(new cPaflSetupDriverModel(boxInfo, this))
{
}

#include "moc_SetupDriverModels.cpp"
