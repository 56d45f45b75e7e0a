// The models of the setup pages that are not bound to a channel: PAFL and the signal generator.
#pragma once

#include <QObject>

class cPaflSetupDriverModel;
class cSigGenDriverModel;

Q_MOC_INCLUDE("PaflSetupDriverModel.h")
Q_MOC_INCLUDE("SigGenDriverModel.h")

class cSetupDriverModels : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cSigGenDriverModel* sigGen READ sigGen CONSTANT)
    Q_PROPERTY(cPaflSetupDriverModel* pafl READ pafl CONSTANT)

public:
    // boxInfo (not owned) is handed to the PAFL model.
    explicit cSetupDriverModels(QObject* boxInfo, QObject* parent = nullptr);

    cSigGenDriverModel* sigGen() const { return mSigGen; }
    cPaflSetupDriverModel* pafl() const { return mPafl; }

private:
    cSigGenDriverModel* mSigGen;
    cPaflSetupDriverModel* mPafl;
};
