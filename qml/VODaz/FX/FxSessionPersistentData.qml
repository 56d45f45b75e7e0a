// The view choices of the FX panels that must outlive one panel instance, shared by every FX unit. They
// live in memory for the whole run: nothing stores, sends or resets them, a disconnection included.
pragma Singleton
import QtQuick

Item {
    id: root

    property int plateReverbSelectedPage: 0
    property int spacesReverbSelectedPage: 0
    property bool reverb_ExpertView: false
    property int reverb_ExpertPage: 0
    property int dynamicEq_ThreshFilter: 1
}
