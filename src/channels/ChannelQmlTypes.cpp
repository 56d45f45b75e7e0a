// The channel layer's QML types: all uncreatable except the bare "Channel" element.
#include "ChannelQmlTypes.h"

#include "AMMSideChainDriverHolder.h"
#include "AmmChannel.h"
#include "ChannelDragWrapper.h"
#include "ChannelManager.h"
#include "ChannelSourceDriverHolder.h"
#include "CompDriverHolder.h"
#include "CustomStripType.h"
#include "DCAChannel.h"
#include "DynEQDriverHolder.h"
#include "FXDriverHolder.h"
#include "FxSideChainDriverPackage.h"
#include "FXChannel.h"
#include "GEQDriverHolder.h"
#include "GateDriverHolder.h"
#include "HPFDriverHolder.h"
#include "InputChannel.h"
#include "InsertDriverHolder.h"
#include "MBCDriverHolder.h"
#include "MatrixSourceDriverHolder.h"
#include "MidiChannel.h"
#include "MixerConfigManager.h"
#include "MixChannel.h"
#include "MuteGroupChannel.h"
#include "PEQDriverHolder.h"
#include "ParallelPathDriverPackage.h"
#include "PreampDriverHolder.h"
#include "PreampModelDriverHolder.h"
#include "QQmlObjectListModel.h"
#include "QmlRegistration.h"
#include "QtFxBackPanelDriver.h"
#include "QtAmmManager.h"
#include "QtLayerManager.h"
#include "QtMidiManager.h"
#include "RoutingChannelSendDriverHolder.h"
#include "RoutingDriverPackage.h"
#include "RoutingSettingsDriverHolder.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"
#include "SideChainDriverPackage.h"
#include "SoftKeyChannel.h"
#include "SoftKeyManager.h"
#include "SoftRotaryChannel.h"
#include "SoftRotaryManager.h"

// Makes the channel layer's classes, driver holders and managers known to QML, one call per type.
// Named types go through the two helpers of QmlRegistration, which tie a C++ class to the name
// that QML documents use. The list models are registered as pointer metatypes only, so they have
// no QML name of their own here and reach QML as values handed over by C++ objects. The function
// keeps no state of its own.
void RegisterChannelQmlTypes()
{
    using namespace QmlRegistration;
    Uncreatable<cSelectionManager>("SelectionManager");
    // This is the first of two registrations under the name "Channel": uncreatable here, creatable
    // further down after the list models. A change of the name has to be made in both places.
    Uncreatable<cChannel>("Channel");
    // Neither cAudioChannel nor cMainLRChannel has a header of its own in the include list. Both
    // definitions arrive through other channel headers, so removing an include that looks spare
    // can break these lines.
    Uncreatable<cAudioChannel>("AudioChannel");
    Uncreatable<cMainLRChannel>("MainLRChannel");
    Uncreatable<cFXChannel>("FXChannel");
    Uncreatable<cSelectedAudioChannelDriverHolder>("SelectedAudioChannelDriverHolder");
    Uncreatable<cChannelManager>("ChannelManager");
    // Registering the pointer type makes it findable by its type name at run time, which matters
    // wherever a property type or a queued argument is looked up by name.
    qRegisterMetaType<QQmlObjectListModel<cChannel>*>();
    qRegisterMetaType<QQmlObjectListModel<cDCAChannel>*>();
    qRegisterMetaType<QQmlObjectListModel<cMuteGroupChannel>*>();
    qRegisterMetaType<QQmlObjectListModel<cSoftKeyChannel>*>();
    qRegisterMetaType<QQmlObjectListModel<cSoftRotaryChannel>*>();
    qRegisterMetaType<QQmlObjectListModel<cMidiChannel>*>();
    // QML documents may declare a bare element; no document creates one.
    Creatable<cChannel>("Channel");
    Uncreatable<cInputChannel>("InputChannel");
    Uncreatable<cMixChannel>("MixChannel");
    Uncreatable<cMidiChannel>("MidiChannel");
    Uncreatable<cSoftKeyChannel>("SoftKeyChannel");
    Uncreatable<cSoftRotaryChannel>("SoftRotaryChannel");
    Uncreatable<cAmmChannel>("AmmChannel");
    // The second argument is this type's own message for a document that tries to create one.
    // Calls with a single argument leave the message to the helper.
    Uncreatable<cChannelDragWrapper>("ChannelDragWrapper", "Cannot instantiate cChannelDragWrapper objects from qml");
    qRegisterMetaType<QQmlObjectListModel<cChannelDragWrapper>*>();
    Uncreatable<cPEQDriverHolder>("PEQDriverHolder");
    Uncreatable<cHPFDriverHolder>("HPFDriverHolder");
    Uncreatable<cGEQDriverHolder>("GEQDriverHolder");
    Uncreatable<cAMMSideChainDriverHolder>("AMMSideChainDriverHolder");
    Uncreatable<cRoutingDriverPackage>("RoutingDriverPackage");
    Uncreatable<cRoutingChannelSendDriverHolder>("RoutingChannelSendDriverHolder");
    Uncreatable<cMatrixSourceDriverHolder>("MatrixSourceDriverHolder");
    Uncreatable<cRoutingSettingsDriverHolder>("RoutingSettingsDriverHolder");
    Uncreatable<cSideChainDriverPackage>("SideChainDriverPackage");
    Uncreatable<cFxSideChainDriverPackage>("FxSideChainDriverPackage");
    // The routing packages are the one group of drivers here that is also registered as a list
    // model; the other driver types are registered singly.
    qRegisterMetaType<QQmlObjectListModel<cRoutingDriverPackage>*>();
    Uncreatable<cInsertDriverHolder>("InsertDriverHolder");
    // The definition of cQtInsertDriver also comes in through another header, as no include above
    // bears its name.
    Uncreatable<cQtInsertDriver>("QtInsertDriver");
    Uncreatable<cQtFxBackPanelDriver>("QtFxBackPanelDriver");
    Uncreatable<cCompDriverHolder>("CompDriverHolder");
    Uncreatable<cParallelPathDriverPackage>("ParallelPathDriverPackage");
    Uncreatable<cGateDriverHolder>("GateDriverHolder");
    Uncreatable<cPreampDriverHolder>("PreampDriverHolder");
    Uncreatable<cChannelSourceDriverHolder>("ChannelSourceDriverHolder");
    Uncreatable<cPreampModelDriverHolder>("PreampModelDriverHolder");
    Uncreatable<cFXDriverHolder>("FXDriverHolder");
    Uncreatable<cDynEQDriverHolder>("DynEQDriverHolder");
    Uncreatable<cMBCDriverHolder>("MBCDriverHolder");
    Uncreatable<cQtLayerManager>("QtLayerManager");
    Uncreatable<cSoftKeyManager>("SoftKeyManager", "This type should not be created in qml");
    Uncreatable<cSoftRotaryManager>("SoftRotaryManager", "This type should not be created in qml");
    Uncreatable<cQtAmmManager>("QtAmmManager");
    Uncreatable<cMixerConfigManager>("MixerConfigManager");
    Uncreatable<cQtMidiManager>("QtMidiManager");
    Uncreatable<cCustomStripType>("CustomStripType");
    qRegisterMetaType<QQmlObjectListModel<cCustomStripType>*>();
}
