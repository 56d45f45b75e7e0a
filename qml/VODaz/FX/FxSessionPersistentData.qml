// The view choices of the FX panels that must outlive one panel instance, shared by every FX unit. They
// live in memory for the whole run: nothing stores or sends them, and nothing calls resetDataCache(), so a
// disconnection keeps them too.
pragma Singleton
import QtQuick

Item {
    id: root

    property int plateReverbSelectedPage: 0
    property int plateReverbSelectedEchoIndex: -1
    property int spacesReverbSelectedPage: 0
    property bool reverb_ExpertView: false
    property int reverb_ExpertPage: 0
    property int dynamicEq_ThreshFilter: 1

    // Back to the first page and view of each panel; the selected echo and the spaces page are kept.
    function resetDataCache() {
        plateReverbSelectedPage = 0;
        reverb_ExpertView = false;
        reverb_ExpertPage = 0;
        dynamicEq_ThreshFilter = 1;
    }
}
