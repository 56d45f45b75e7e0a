// The response graphs' QML types in the module "VODaz" 1.0.
#include "GraphQmlTypes.h"

#include "CompQmlBackEnd.h"
#include "DynEqBand.h"
#include "HPFQmlBand.h"
#include "MBCBackEnd.h"
#include "MBCLogGraph.h"
#include "MBCQmlBand.h"
#include "MiniMeterGroupItem.h"
#include "PEQQmlBackEnd.h"
#include "PEQQmlBand.h"
#include "PEQScaleText.h"
#include "QmlRegistration.h"
#include "SCQmlBand.h"

using namespace QmlRegistration;

// Makes the graph classes available to QML, and so has to run before any QML that uses these types
// is loaded.
void RegisterGraphQmlTypes()
{
    // Gives the pointer type a second name under which the meta-type system can find it.
    qRegisterMetaType<cPEQDriverInterface*>("cPEQDriverInterfacePtr");
    qRegisterMetaType<QQmlObjectListModel<cPEQScaleText>*>();
    Creatable<cPEQQmlBackEnd>("PEQQmlBackEnd");
    Creatable<cPEQQmlBand>("PEQQmlBand");
    Creatable<cHPFQmlBand>("HPFQmlBand");
    Creatable<cSCQmlBand>("SCQmlBand");
    Creatable<cDynEqBand>("DynEqBand");
    // QML can name the uncreatable types, for instance to reach their enums or properties, but
    // gets such objects only from C++.
    Uncreatable<cPEQQmlBandBase>("PEQQmlBandBase", "Cannot instantiate base class");
    Uncreatable<cPEQScaleText>("PEQScaleText");
    Creatable<cMiniMeterGroupItem>("MiniMeterGroupItem");
    Creatable<cCompQmlBackEnd>("CompQmlBackEnd");
    Creatable<cMBCLogGraph>("MBCLogGraph");
    Creatable<cMBCBackEnd>("MBCBackEnd");
    Creatable<cMBCQmlBand>("MBCQmlBand");
}
