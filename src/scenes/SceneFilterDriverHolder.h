// One scene recall filter as QML sees it: a driver per filter bit, each a read-only property, over the
// dispatch that fetches and stores a scene's filter (mode 0) or over the console's global filter (mode 1).
#pragma once

#include "KXTypes.h"

#include <QObject>

#include <array>

// Keeps one driver pointer per QML property in a single array and lets the array position tie
// everything together: the order of the Q_PROPERTY lines, the index in each accessor and the row
// of the bit table in the .cpp must all agree. The constructor makes the dispatch, then the
// cleaner, then the drivers, since a scene driver is built on the dispatch and each new driver is
// registered with the cleaner. Scene changes and commits go through the dispatch, whose ready
// signal is passed on to QML. Destruction runs the other way: drivers first, then the cleaner,
// then the dispatch.
class cDriverCleaner;
class cQtSceneFilterDriverBase;
class cQtSceneFilterDriverDispatchBase;

// The properties below are pointers to a class that is only forward-declared here, while the code
// moc generates for them needs the complete type. This has moc include the header in its own
// output, so that users of this header need not pull it in.
Q_MOC_INCLUDE("QtSceneFilterDriverBase.h")

class cSceneFilterDriverHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPatchDriver READ ipPatchDriver NOTIFY ipPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPreampsDriver READ ipPreampsDriver NOTIFY ipPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcInsertDriver READ ipProcInsertDriver NOTIFY ipProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcEQDriver READ ipProcEQDriver NOTIFY ipProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcDynamicsDriver READ ipProcDynamicsDriver NOTIFY ipProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipProcOtherDriver READ ipProcOtherDriver NOTIFY ipProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipNamesColoursDriver READ ipNamesColoursDriver NOTIFY ipNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipFadersDriver READ ipFadersDriver NOTIFY ipFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipPanDriver READ ipPanDriver NOTIFY ipPanDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipMutesDriver READ ipMutesDriver NOTIFY ipMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* ipAmmDriver READ ipAmmDriver NOTIFY ipAmmDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxPatchDriver READ fxPatchDriver NOTIFY fxPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxParamDriver READ fxParamDriver NOTIFY fxParamDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxNamesColoursDriver READ fxNamesColoursDriver NOTIFY fxNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxFadersDriver READ fxFadersDriver NOTIFY fxFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxPanDriver READ fxPanDriver NOTIFY fxPanDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxMutesDriver READ fxMutesDriver NOTIFY fxMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* fxSendsDriver READ fxSendsDriver NOTIFY fxSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* duvPatchDriver READ duvPatchDriver NOTIFY duvPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* duvParamDriver READ duvParamDriver NOTIFY duvParamDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* duvNamesColoursDriver READ duvNamesColoursDriver NOTIFY duvNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* duvFadersDriver READ duvFadersDriver NOTIFY duvFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* duvPanDriver READ duvPanDriver NOTIFY duvPanDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* duvMutesDriver READ duvMutesDriver NOTIFY duvMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* duvSendsDriver READ duvSendsDriver NOTIFY duvSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* globalTapTempoDriver READ globalTapTempoDriver NOTIFY globalTapTempoDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* firstMixIndexDriver READ firstMixIndexDriver NOTIFY firstMixIndexDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPatchDriver READ grpPatchDriver NOTIFY grpPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPreampsDriver READ grpPreampsDriver NOTIFY grpPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcInsertDriver READ grpProcInsertDriver NOTIFY grpProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcEQDriver READ grpProcEQDriver NOTIFY grpProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcDynamicsDriver READ grpProcDynamicsDriver NOTIFY grpProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpProcOtherDriver READ grpProcOtherDriver NOTIFY grpProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpNamesColoursDriver READ grpNamesColoursDriver NOTIFY grpNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpFadersDriver READ grpFadersDriver NOTIFY grpFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpPanDriver READ grpPanDriver NOTIFY grpPanDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpMutesDriver READ grpMutesDriver NOTIFY grpMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* grpSendsDriver READ grpSendsDriver NOTIFY grpSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxPatchDriver READ auxPatchDriver NOTIFY auxPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxPreampsDriver READ auxPreampsDriver NOTIFY auxPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcInsertDriver READ auxProcInsertDriver NOTIFY auxProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcEQDriver READ auxProcEQDriver NOTIFY auxProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcDynamicsDriver READ auxProcDynamicsDriver NOTIFY auxProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxProcOtherDriver READ auxProcOtherDriver NOTIFY auxProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxNamesColoursDriver READ auxNamesColoursDriver NOTIFY auxNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxFadersDriver READ auxFadersDriver NOTIFY auxFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxMutesDriver READ auxMutesDriver NOTIFY auxMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* auxSendsDriver READ auxSendsDriver NOTIFY auxSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainPatchDriver READ mainPatchDriver NOTIFY mainPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainPreampsDriver READ mainPreampsDriver NOTIFY mainPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcInsertDriver READ mainProcInsertDriver NOTIFY mainProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcEQDriver READ mainProcEQDriver NOTIFY mainProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcDynamicsDriver READ mainProcDynamicsDriver NOTIFY mainProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainProcOtherDriver READ mainProcOtherDriver NOTIFY mainProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainNamesColoursDriver READ mainNamesColoursDriver NOTIFY mainNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainFadersDriver READ mainFadersDriver NOTIFY mainFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mainMutesDriver READ mainMutesDriver NOTIFY mainMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxPatchDriver READ mtxPatchDriver NOTIFY mtxPatchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxPreampsDriver READ mtxPreampsDriver NOTIFY mtxPreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcInsertDriver READ mtxProcInsertDriver NOTIFY mtxProcInsertDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcEQDriver READ mtxProcEQDriver NOTIFY mtxProcEQDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcDynamicsDriver READ mtxProcDynamicsDriver NOTIFY mtxProcDynamicsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxProcOtherDriver READ mtxProcOtherDriver NOTIFY mtxProcOtherDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxNamesColoursDriver READ mtxNamesColoursDriver NOTIFY mtxNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxFadersDriver READ mtxFadersDriver NOTIFY mtxFadersDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxMutesDriver READ mtxMutesDriver NOTIFY mtxMutesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mtxSendsDriver READ mtxSendsDriver NOTIFY mtxSendsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* firstOtherIndexDriver READ firstOtherIndexDriver NOTIFY firstOtherIndexDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaNamesColoursDriver READ dcaNamesColoursDriver NOTIFY dcaNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaFaderDriver READ dcaFaderDriver NOTIFY dcaFaderDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaMuteDriver READ dcaMuteDriver NOTIFY dcaMuteDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* dcaAssignDriver READ dcaAssignDriver NOTIFY dcaAssignDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpNamesColoursDriver READ mutegrpNamesColoursDriver NOTIFY mutegrpNamesColoursDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpMuteDriver READ mutegrpMuteDriver NOTIFY mutegrpMuteDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mutegrpAssignDriver READ mutegrpAssignDriver NOTIFY mutegrpAssignDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* tielinePreampsDriver READ tielinePreampsDriver NOTIFY tielinePreampsDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsLocalDriver READ opSocketsLocalDriver NOTIFY opSocketsLocalDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsZlineDriver READ opSocketsZlineDriver NOTIFY opSocketsZlineDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsPqDriver READ opSocketsPqDriver NOTIFY opSocketsPqDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsUsbDriver READ opSocketsUsbDriver NOTIFY opSocketsUsbDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* opSocketsIoportDriver READ opSocketsIoportDriver NOTIFY opSocketsIoportDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* softKeysDriver READ softKeysDriver NOTIFY softKeysDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* layerConfigDriver READ layerConfigDriver NOTIFY layerConfigDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* softRotariesDriver READ softRotariesDriver NOTIFY softRotariesDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* gangingDriver READ gangingDriver NOTIFY gangingDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* footswitchDriver READ footswitchDriver NOTIFY footswitchDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* kxControlDriver READ kxControlDriver NOTIFY kxControlDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* inputStereoDriver READ inputStereoDriver NOTIFY inputStereoDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* mixStereoDriver READ mixStereoDriver NOTIFY mixStereoDriverChanged)
    Q_PROPERTY(cQtSceneFilterDriverBase* allDriver READ allDriver NOTIFY allDriverChanged)
    Q_PROPERTY(bool sceneFilterReady READ sceneFilterReady NOTIFY sceneFilterReadyChanged)

public:
    // The constructor takes the mode as a plain int, so other values can arrive. Any value but
    // MODE_SCENE gets the null dispatch, and a value that is neither of these two also makes
    // UpdateDriver log an error for each slot and leave it null, so every driver property then
    // reads as null.
    enum eMode { MODE_SCENE = 0, MODE_GLOBAL = 1 };
    // Counts properties, not bits: the table covers the 88 bits 0 to 87, and bits 47 and 66 appear
    // twice, which gives 90. It sizes the bit table and mDrivers and bounds the loop that fires
    // the notify signals, so a new driver property needs this number, a table row, an accessor and
    // a signal changed together. BitOfProperty answers 0xFFFF from position 90 on.
    static constexpr int kNumDriverProperties = 90;

    // GUI thread, under the data lock (the drivers subscribe to the recipients).
    cSceneFilterDriverHolder(int Mode, QObject* Parent);
    // Under the data lock: QML sees each property go empty before its driver is deleted.
    ~cSceneFilterDriverHolder() override;

    // The filter bit that the driver property at Position (0 to 89, in property order) stands for.
    static UWORD BitOfProperty(int Position);

    // Re-targets every driver to the scene at once, then asks the console for its present filter.
    Q_INVOKABLE void setSceneIndex(UWORD SceneIndex);
    // Sends the edited filter of the scene to the console.
    Q_INVOKABLE void commitChanges();
    // Asks the dispatch in both modes, as the global mode has a null dispatch rather than none.
    // The pointer itself is null only during destruction, and then the answer is true, so a late
    // reader is not left waiting for a filter. This property is declared after the 90 drivers and
    // has to stay there, because UpdateDrivers takes the first 90 properties of the class for
    // drivers.
    bool sceneFilterReady() const;

    // Positions 0 to 25 equal their filter bits, so this one edits bit 0. The accessors return the
    // slot as it stands, null included, and the caller does not own the driver: the pointer is
    // good only until the holder is destroyed.
    cQtSceneFilterDriverBase* ipPatchDriver() const { return mDrivers[0]; }
    cQtSceneFilterDriverBase* ipPreampsDriver() const { return mDrivers[1]; }
    cQtSceneFilterDriverBase* ipProcInsertDriver() const { return mDrivers[2]; }
    cQtSceneFilterDriverBase* ipProcEQDriver() const { return mDrivers[3]; }
    cQtSceneFilterDriverBase* ipProcDynamicsDriver() const { return mDrivers[4]; }
    cQtSceneFilterDriverBase* ipProcOtherDriver() const { return mDrivers[5]; }
    cQtSceneFilterDriverBase* ipNamesColoursDriver() const { return mDrivers[6]; }
    cQtSceneFilterDriverBase* ipFadersDriver() const { return mDrivers[7]; }
    cQtSceneFilterDriverBase* ipPanDriver() const { return mDrivers[8]; }
    cQtSceneFilterDriverBase* ipMutesDriver() const { return mDrivers[9]; }
    // Last of the eleven input slots, bit 10. The inputs have this driver where the groups, at the
    // end of their block, have a sends driver, so the blocks cannot be indexed with one shared
    // layout.
    cQtSceneFilterDriverBase* ipAmmDriver() const { return mDrivers[10]; }
    // Seven FX return slots begin here, bits 11 to 17. Their second slot is a parameter driver,
    // where the input block has the preamps, and they have no processing drivers.
    cQtSceneFilterDriverBase* fxPatchDriver() const { return mDrivers[11]; }
    cQtSceneFilterDriverBase* fxParamDriver() const { return mDrivers[12]; }
    cQtSceneFilterDriverBase* fxNamesColoursDriver() const { return mDrivers[13]; }
    cQtSceneFilterDriverBase* fxFadersDriver() const { return mDrivers[14]; }
    cQtSceneFilterDriverBase* fxPanDriver() const { return mDrivers[15]; }
    cQtSceneFilterDriverBase* fxMutesDriver() const { return mDrivers[16]; }
    cQtSceneFilterDriverBase* fxSendsDriver() const { return mDrivers[17]; }
    // The DUV block repeats the FX layout seven places further on: fxSendsDriver is slot 17 with
    // bit 17, duvSendsDriver slot 24 with bit 24.
    cQtSceneFilterDriverBase* duvPatchDriver() const { return mDrivers[18]; }
    cQtSceneFilterDriverBase* duvParamDriver() const { return mDrivers[19]; }
    cQtSceneFilterDriverBase* duvNamesColoursDriver() const { return mDrivers[20]; }
    cQtSceneFilterDriverBase* duvFadersDriver() const { return mDrivers[21]; }
    cQtSceneFilterDriverBase* duvPanDriver() const { return mDrivers[22]; }
    cQtSceneFilterDriverBase* duvMutesDriver() const { return mDrivers[23]; }
    cQtSceneFilterDriverBase* duvSendsDriver() const { return mDrivers[24]; }
    // The last slot whose position equals its bit, 25 for both. The extra driver that follows
    // shifts all later ones.
    cQtSceneFilterDriverBase* globalTapTempoDriver() const { return mDrivers[25]; }
    // An extra driver in slot 26 that carries bit 47, not 26. Slot 48, mainPatchDriver, has the
    // same bit, yet the two are separate objects, each created and registered for release on its
    // own.
    cQtSceneFilterDriverBase* firstMixIndexDriver() const { return mDrivers[26]; }
    // From here to firstOtherIndexDriver the bit is the position less one, because slot 26 took a
    // place without using up a bit: slot 27 is bit 26 and slot 37 is bit 36.
    cQtSceneFilterDriverBase* grpPatchDriver() const { return mDrivers[27]; }
    cQtSceneFilterDriverBase* grpPreampsDriver() const { return mDrivers[28]; }
    cQtSceneFilterDriverBase* grpProcInsertDriver() const { return mDrivers[29]; }
    cQtSceneFilterDriverBase* grpProcEQDriver() const { return mDrivers[30]; }
    cQtSceneFilterDriverBase* grpProcDynamicsDriver() const { return mDrivers[31]; }
    cQtSceneFilterDriverBase* grpProcOtherDriver() const { return mDrivers[32]; }
    cQtSceneFilterDriverBase* grpNamesColoursDriver() const { return mDrivers[33]; }
    cQtSceneFilterDriverBase* grpFadersDriver() const { return mDrivers[34]; }
    // Of the four mix blocks (groups, auxes, mains and matrices), only the groups have a pan
    // driver. Mutes are therefore nine places after the patch driver here (27 to 36), but eight in
    // the other three (38 to 46, 48 to 56 and 57 to 65).
    cQtSceneFilterDriverBase* grpPanDriver() const { return mDrivers[35]; }
    cQtSceneFilterDriverBase* grpMutesDriver() const { return mDrivers[36]; }
    cQtSceneFilterDriverBase* grpSendsDriver() const { return mDrivers[37]; }
    // Ten aux slots, 38 to 47, stand for bits 37 to 46.
    cQtSceneFilterDriverBase* auxPatchDriver() const { return mDrivers[38]; }
    cQtSceneFilterDriverBase* auxPreampsDriver() const { return mDrivers[39]; }
    cQtSceneFilterDriverBase* auxProcInsertDriver() const { return mDrivers[40]; }
    cQtSceneFilterDriverBase* auxProcEQDriver() const { return mDrivers[41]; }
    cQtSceneFilterDriverBase* auxProcDynamicsDriver() const { return mDrivers[42]; }
    cQtSceneFilterDriverBase* auxProcOtherDriver() const { return mDrivers[43]; }
    cQtSceneFilterDriverBase* auxNamesColoursDriver() const { return mDrivers[44]; }
    cQtSceneFilterDriverBase* auxFadersDriver() const { return mDrivers[45]; }
    cQtSceneFilterDriverBase* auxMutesDriver() const { return mDrivers[46]; }
    cQtSceneFilterDriverBase* auxSendsDriver() const { return mDrivers[47]; }
    // Slot 48 less one gives bit 47, the bit that firstMixIndexDriver also carries. The block has
    // nine slots, up to bit 55, with neither pan nor sends.
    cQtSceneFilterDriverBase* mainPatchDriver() const { return mDrivers[48]; }
    cQtSceneFilterDriverBase* mainPreampsDriver() const { return mDrivers[49]; }
    cQtSceneFilterDriverBase* mainProcInsertDriver() const { return mDrivers[50]; }
    cQtSceneFilterDriverBase* mainProcEQDriver() const { return mDrivers[51]; }
    cQtSceneFilterDriverBase* mainProcDynamicsDriver() const { return mDrivers[52]; }
    cQtSceneFilterDriverBase* mainProcOtherDriver() const { return mDrivers[53]; }
    cQtSceneFilterDriverBase* mainNamesColoursDriver() const { return mDrivers[54]; }
    cQtSceneFilterDriverBase* mainFadersDriver() const { return mDrivers[55]; }
    cQtSceneFilterDriverBase* mainMutesDriver() const { return mDrivers[56]; }
    // Ten matrix slots, 57 to 66, stand for bits 56 to 65, in the same order of functions as the
    // auxes.
    cQtSceneFilterDriverBase* mtxPatchDriver() const { return mDrivers[57]; }
    cQtSceneFilterDriverBase* mtxPreampsDriver() const { return mDrivers[58]; }
    cQtSceneFilterDriverBase* mtxProcInsertDriver() const { return mDrivers[59]; }
    cQtSceneFilterDriverBase* mtxProcEQDriver() const { return mDrivers[60]; }
    cQtSceneFilterDriverBase* mtxProcDynamicsDriver() const { return mDrivers[61]; }
    cQtSceneFilterDriverBase* mtxProcOtherDriver() const { return mDrivers[62]; }
    cQtSceneFilterDriverBase* mtxNamesColoursDriver() const { return mDrivers[63]; }
    cQtSceneFilterDriverBase* mtxFadersDriver() const { return mDrivers[64]; }
    cQtSceneFilterDriverBase* mtxMutesDriver() const { return mDrivers[65]; }
    cQtSceneFilterDriverBase* mtxSendsDriver() const { return mDrivers[66]; }
    // The second extra driver: slot 67 carries bit 66, and so does the slot after it,
    // dcaNamesColoursDriver. As with the first extra one, these are two objects on one bit.
    cQtSceneFilterDriverBase* firstOtherIndexDriver() const { return mDrivers[67]; }
    // From here to the end the bit is the position less two, as both extra drivers now lie before
    // it: slot 68 is bit 66, slot 71 is bit 69.
    cQtSceneFilterDriverBase* dcaNamesColoursDriver() const { return mDrivers[68]; }
    cQtSceneFilterDriverBase* dcaFaderDriver() const { return mDrivers[69]; }
    cQtSceneFilterDriverBase* dcaMuteDriver() const { return mDrivers[70]; }
    cQtSceneFilterDriverBase* dcaAssignDriver() const { return mDrivers[71]; }
    // Mute groups take slots 72 to 74, bits 70 to 72. They have no fader driver, so the assign
    // driver is two places after the names here and three places after them for the DCAs.
    cQtSceneFilterDriverBase* mutegrpNamesColoursDriver() const { return mDrivers[72]; }
    cQtSceneFilterDriverBase* mutegrpMuteDriver() const { return mDrivers[73]; }
    cQtSceneFilterDriverBase* mutegrpAssignDriver() const { return mDrivers[74]; }
    // Slot 75, bit 73: a single preamps driver outside the channel blocks, each of which has a
    // preamps driver of its own except the FX and DUV returns.
    cQtSceneFilterDriverBase* tielinePreampsDriver() const { return mDrivers[75]; }
    // The five output socket drivers take slots 76 to 80, bits 74 to 78, one bit for each kind of
    // socket.
    cQtSceneFilterDriverBase* opSocketsLocalDriver() const { return mDrivers[76]; }
    cQtSceneFilterDriverBase* opSocketsZlineDriver() const { return mDrivers[77]; }
    cQtSceneFilterDriverBase* opSocketsPqDriver() const { return mDrivers[78]; }
    cQtSceneFilterDriverBase* opSocketsUsbDriver() const { return mDrivers[79]; }
    cQtSceneFilterDriverBase* opSocketsIoportDriver() const { return mDrivers[80]; }
    // Slot 81 less two gives bit 79, the last entry of the table row that starts at bit 66. The
    // next row, from bit 80, begins with layerConfigDriver.
    cQtSceneFilterDriverBase* softKeysDriver() const { return mDrivers[81]; }
    cQtSceneFilterDriverBase* layerConfigDriver() const { return mDrivers[82]; }
    cQtSceneFilterDriverBase* softRotariesDriver() const { return mDrivers[83]; }
    cQtSceneFilterDriverBase* gangingDriver() const { return mDrivers[84]; }
    cQtSceneFilterDriverBase* footswitchDriver() const { return mDrivers[85]; }
    cQtSceneFilterDriverBase* kxControlDriver() const { return mDrivers[86]; }
    cQtSceneFilterDriverBase* inputStereoDriver() const { return mDrivers[87]; }
    cQtSceneFilterDriverBase* mixStereoDriver() const { return mDrivers[88]; }
    // The last slot, 89, with bit 87. The holder creates it like the others and does nothing
    // itself to tie it to them; it is a driver on a bit of its own.
    cQtSceneFilterDriverBase* allDriver() const { return mDrivers[89]; }

signals:
    // The driver signals are not emitted by name in this class: UpdateDrivers finds each one
    // through its property's NOTIFY entry and invokes it directly, without arguments. They must
    // therefore stay free of parameters, and a driver property declared without a NOTIFY would
    // have no valid signal to invoke.
    void ipPatchDriverChanged();
    void ipPreampsDriverChanged();
    void ipProcInsertDriverChanged();
    void ipProcEQDriverChanged();
    void ipProcDynamicsDriverChanged();
    void ipProcOtherDriverChanged();
    void ipNamesColoursDriverChanged();
    void ipFadersDriverChanged();
    void ipPanDriverChanged();
    void ipMutesDriverChanged();
    void ipAmmDriverChanged();
    void fxPatchDriverChanged();
    void fxParamDriverChanged();
    void fxNamesColoursDriverChanged();
    void fxFadersDriverChanged();
    void fxPanDriverChanged();
    void fxMutesDriverChanged();
    void fxSendsDriverChanged();
    void duvPatchDriverChanged();
    void duvParamDriverChanged();
    void duvNamesColoursDriverChanged();
    void duvFadersDriverChanged();
    void duvPanDriverChanged();
    void duvMutesDriverChanged();
    void duvSendsDriverChanged();
    void globalTapTempoDriverChanged();
    // Announces slot 26 only. The driver of slot 48 on the same bit has its own signal,
    // mainPatchDriverChanged, so a binding to one property is not refreshed by the signal of the
    // other.
    void firstMixIndexDriverChanged();
    void grpPatchDriverChanged();
    void grpPreampsDriverChanged();
    void grpProcInsertDriverChanged();
    void grpProcEQDriverChanged();
    void grpProcDynamicsDriverChanged();
    void grpProcOtherDriverChanged();
    void grpNamesColoursDriverChanged();
    void grpFadersDriverChanged();
    void grpPanDriverChanged();
    void grpMutesDriverChanged();
    void grpSendsDriverChanged();
    void auxPatchDriverChanged();
    void auxPreampsDriverChanged();
    void auxProcInsertDriverChanged();
    void auxProcEQDriverChanged();
    void auxProcDynamicsDriverChanged();
    void auxProcOtherDriverChanged();
    void auxNamesColoursDriverChanged();
    void auxFadersDriverChanged();
    void auxMutesDriverChanged();
    void auxSendsDriverChanged();
    void mainPatchDriverChanged();
    void mainPreampsDriverChanged();
    void mainProcInsertDriverChanged();
    void mainProcEQDriverChanged();
    void mainProcDynamicsDriverChanged();
    void mainProcOtherDriverChanged();
    void mainNamesColoursDriverChanged();
    void mainFadersDriverChanged();
    void mainMutesDriverChanged();
    void mtxPatchDriverChanged();
    void mtxPreampsDriverChanged();
    void mtxProcInsertDriverChanged();
    void mtxProcEQDriverChanged();
    void mtxProcDynamicsDriverChanged();
    void mtxProcOtherDriverChanged();
    void mtxNamesColoursDriverChanged();
    void mtxFadersDriverChanged();
    void mtxMutesDriverChanged();
    void mtxSendsDriverChanged();
    void firstOtherIndexDriverChanged();
    void dcaNamesColoursDriverChanged();
    void dcaFaderDriverChanged();
    void dcaMuteDriverChanged();
    void dcaAssignDriverChanged();
    void mutegrpNamesColoursDriverChanged();
    void mutegrpMuteDriverChanged();
    void mutegrpAssignDriverChanged();
    void tielinePreampsDriverChanged();
    void opSocketsLocalDriverChanged();
    void opSocketsZlineDriverChanged();
    void opSocketsPqDriverChanged();
    void opSocketsUsbDriverChanged();
    void opSocketsIoportDriverChanged();
    void softKeysDriverChanged();
    void layerConfigDriverChanged();
    void softRotariesDriverChanged();
    void gangingDriverChanged();
    void footswitchDriverChanged();
    void kxControlDriverChanged();
    void inputStereoDriverChanged();
    void mixStereoDriverChanged();
    // The last signal that UpdateDrivers invokes. The two below are not driver signals: they are
    // relayed from the dispatch by connections made in the constructor.
    void allDriverChanged();
    // Connected to the dispatch in both modes, before the drivers are created, so a change that
    // occurs while they are being built is passed on as well.
    void sceneFilterReadyChanged();
    // Connected only in scene mode, so a holder of the global filter does not relay it. It carries
    // no index; a listener has to remember which one it passed to setSceneIndex.
    void indexOutOfRange();

private:
    // Creates the drivers that are missing, then announces every property.
    void UpdateDrivers();
    // Takes the slot by reference because it both fills it and hands its address to the cleaner. A
    // slot already filled is left alone, so a repeated call neither replaces a driver QML may be
    // holding nor registers the slot twice. A scene driver gets the bit and the dispatch, a global
    // one the bit alone. On an unknown mode it returns before registering, leaving the slot null.
    void UpdateDriver(cQtSceneFilterDriverBase*& Driver, UWORD Bit);

    // Fixed for life: the kind of dispatch and of every driver follows from it, and filled slots
    // are not rebuilt, so the other filter needs another holder.
    const int mMode;
    // Deleted by hand in the destructor, after the drivers, as scene drivers are constructed with
    // this pointer. It is set to null before the delete, so that setSceneIndex, commitChanges and
    // sceneFilterReady, if called from a signal during the deletion, find no dispatch instead of a
    // half-destroyed one.
    cQtSceneFilterDriverDispatchBase* mDispatch = nullptr; // child
    // Holds the addresses of slots in mDrivers, so it must finish while that array still exists.
    // Left to QObject's own deletion of children it would go only after the members of this class,
    // which is why the destructor runs CleanProperties and deletes it explicitly.
    cDriverCleaner* mCleaner = nullptr;                     // child; owns the drivers
    // Must start out all null, which the braces ensure: UpdateDriver takes a null slot to mean
    // that a driver is still to be made. The array is of fixed size and lies inside the object, so
    // the slot addresses given to the cleaner stay valid; a container that moves its elements
    // would break them.
    std::array<cQtSceneFilterDriverBase*, kNumDriverProperties> mDrivers{};
};
