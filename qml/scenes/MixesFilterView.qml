// The main and matrix page of the scene filters, laid out as the aux and group page.
import QtQuick

AuxGrpFilterView {
    leftTitle: "Main"
    rightTitle: "Matrix"
    leftEntries: [["mainPatchDriver", "Patch"], ["mainPreampsDriver", "Ext In Preamp"], ["mainNamesColoursDriver", "Name/Colour"], ["mainProcInsertDriver", "Insert"], ["mainProcEQDriver", "EQ"], ["mainProcDynamicsDriver", "Dynamics"], ["mainProcOtherDriver", "Other"], ["mainFadersDriver", "Fader"], ["", ""], ["mainMutesDriver", "Mute"]]
    rightEntries: [["mtxPatchDriver", "Patch"], ["mtxPreampsDriver", "Ext In Preamp"], ["mtxNamesColoursDriver", "Name/Colour"], ["mtxProcInsertDriver", "Insert"], ["mtxProcEQDriver", "EQ"], ["mtxProcDynamicsDriver", "Dynamics"], ["mtxProcOtherDriver", "Other"], ["mtxFadersDriver", "Fader"], ["", ""], ["mtxMutesDriver", "Mute"], ["mtxSendsDriver", "Sends to Matrix"]]
}
