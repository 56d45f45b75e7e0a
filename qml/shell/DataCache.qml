// Screen choices kept for the length of one session: the compressor views, the scene-filter tab and the
// library lists.
pragma Singleton
import QtQuick

QtObject {
    id: root

    property int compOpto_InputOutput: 1
    property int comp16VU_InputOutputGain: 0
    property int comp16T_InputOutput: 1
    property int compAMP76_GrOutOut8: 0
    property int compVozOruvar_GainReduction: 0
    property int selectedSceneFilterTab: 0
    property int leftHorizontalSelectionList: 1
    property int rightHorizontalSelectionList: 0

    // The VozOruvar view is kept: its screen keeps the last choice across sessions.
    function resetDataCache() {
        compOpto_InputOutput = 1;
        comp16VU_InputOutputGain = 0;
        comp16T_InputOutput = 1;
        compAMP76_GrOutOut8 = 0;
        selectedSceneFilterTab = 0;
        leftHorizontalSelectionList = 1;
        rightHorizontalSelectionList = 0;
    }
}
