/*
 * Turns the processing block and channel on screen into a library type, then uses that type to
 * pick menus, tabs and filters and to address requests to the library manager.
 * LibraryTypeFromProcessingType makes the central decision; the methods taking a page add their
 * page tests around it. Requests also pass the channel through LibraryChannelIndex to get the
 * number the manager expects. The object itself keeps only the last selections and one tab menu,
 * whose captions are rewritten as tabs are asked for.
 */
#include "KXLibraryQmlHelper.h"

#include "Channel.h"
#include "ConsoleLog.h"
#include "LibraryFxModel.h"
#include "LibraryManager.h"
#include "MenuModel.h"
#include "NVLibrary.h"
#include "ProcessingType.h"

namespace {

using Helper = cKXLibraryQmlHelper;
// Both sides are cast to int because they are different enum types; constexpr lets the check below
// run at compile time.
constexpr bool Same(Helper::eQmlLibraryType Screens, eLibraryType Console)
{
    return static_cast<int>(Screens) == static_cast<int>(Console);
}
// The screens hand their own enum values back as libType, so a differing number would select
// another kind of library. LibPEQ is 5, for instance, so the build stops unless LIB_PEQ is 5 too.
// A type added to both enums needs its own term here.
static_assert(Same(Helper::LibInputChannel, LIB_INPUTCHANNEL) && Same(Helper::LibMixChannel, LIB_MIXCHANNEL) &&
                  Same(Helper::LibPreampModel, LIB_PREAMPMODEL) && Same(Helper::LibGate, LIB_GATE) &&
                  Same(Helper::LibPEQ, LIB_PEQ) && Same(Helper::LibGEQ, LIB_GEQ) && Same(Helper::LibComp, LIB_COMP) &&
                  Same(Helper::LibFX, LIB_FX) && Same(Helper::LibUserPermissions, LIB_USERPERMISSIONS) &&
                  Same(Helper::LibInputPatch, LIB_INPUTPATCH),
              "the screens' library types are the console's");

bool IsMixType(int Type)
{
    return Type == cChannel::AUX || Type == cChannel::GROUP || Type == cChannel::MATRIX || Type == cChannel::MAIN_LR;
}

// Includes the two DUV types, so code that must tell them apart from the plain FX types has to ask
// IsDuvType as well.
bool IsFxType(int Type)
{
    return Type == cChannel::FX_RETURN || Type == cChannel::FX_SEND || Type == cChannel::DUV_RETURN ||
           Type == cChannel::DUV_SEND;
}

bool IsDuvType(int Type)
{
    return Type == cChannel::DUV_RETURN || Type == cChannel::DUV_SEND;
}

} // namespace

// Being a child of the manager, the helper is deleted with it, and the tab menu with the helper.
// The two captions are only initial texts: tabModel replaces them with the names of the menus
// behind the tabs.
cKXLibraryQmlHelper::cKXLibraryQmlHelper(cLibraryManager* LibraryManager)
    : QObject(LibraryManager)
    , mLibraryManager(LibraryManager)
    , mTabModel(new cMenuModel(QStringLiteral("ProcessingTabs"),
                               {sMenuModelRowNoSubtext(QStringLiteral("Channel Input"), 0, 0),
                                sMenuModelRowNoSubtext(QStringLiteral("Main Tab"), 0, 0)},
                               this))
{
}

void cKXLibraryQmlHelper::setLastSelectedLibIsUser(bool IsUser)
{
    // Without this test, setting the same value would signal a change and make bound screens
    // evaluate again for nothing.
    if (mLastSelectedLibIsUser == IsUser)
        return;
    mLastSelectedLibIsUser = IsUser;
    emit lastSelectedLibIsUserChanged();
}

// With the alternative option, the channel type alone decides; otherwise the processing block
// decides, and the channel type matters only for the CHANNEL block. An input channel showing its
// PEQ gives LIB_PEQ, or LIB_INPUTCHANNEL with the option. LIB_NONE stands for no channel or no
// matching library.
int cKXLibraryQmlHelper::LibraryTypeFromProcessingType(int ProcType, cChannel* Channel, bool bAltOption) const
{
    if (!Channel)
        return LIB_NONE;
    const int type = Channel->uiChannelType();
    if (bAltOption) {
        if (type == cChannel::INPUT)
            return LIB_INPUTCHANNEL;
        if (IsMixType(type))
            return LIB_MIXCHANNEL;
        // Only the DUV types have an alternative here; plain FX sends and returns fall through to
        // the error.
        if (IsDuvType(type))
            return LIB_FX;
        LOG_ERROR("Unexpected channel type for alt library option ProcType:%d, Channel:%s", ProcType,
                  qPrintable(Channel->channelName()));
        return LIB_NONE;
    }
    switch (ProcType) {
    case cProcessingType::PEQ:
        return LIB_PEQ;
    case cProcessingType::COMPRESSOR:
        return LIB_COMP;
    case cProcessingType::GEQ:
        return LIB_GEQ;
    case cProcessingType::GATE:
        return LIB_GATE;
    // For an input, this block means the preamp model, and the whole-channel library is reached
    // through the alternative option. A mix channel gets LIB_MIXCHANNEL either way.
    case cProcessingType::CHANNEL:
        if (type == cChannel::INPUT)
            return LIB_PREAMPMODEL;
        if (IsMixType(type))
            return LIB_MIXCHANNEL;
        if (IsFxType(type))
            return LIB_FX;
        return LIB_NONE;
    default:
        return LIB_NONE;
    }
}

// INSERT and HPF are left out because they have no library type in the switch above.
bool cKXLibraryQmlHelper::IsLibraryStripOnProcessingPage(int ProcType, int Page, const cChannel* Channel)
{
    return Page == kProcessingPage && Channel && cChannel::IsAudioType(Channel->uiChannelType()) &&
           ProcType != cProcessingType::INSERT && ProcType != cProcessingType::HPF;
}

int cKXLibraryQmlHelper::libraryTypeFromProcessingType(int ProcType, int Page, cChannel* Channel, bool IOPatchEn,
                                                       bool bAltOption) const
{
    // Tested before the channel is looked at, so the patch library needs no channel. When the
    // patch is not enabled, the type follows from the block as on other pages.
    if (Page == kIOPatchPage && IOPatchEn)
        return LIB_INPUTPATCH;
    return LibraryTypeFromProcessingType(ProcType, Channel, bAltOption);
}

// On the patch page the enable flag is the whole answer; pages other than this and the processing
// page have no libraries.
bool cKXLibraryQmlHelper::hasLibs(int ProcType, int Page, bool IOPatchEn, cChannel* Channel) const
{
    if (Page == kIOPatchPage)
        return IOPatchEn;
    return IsLibraryStripOnProcessingPage(ProcType, Page, Channel);
}

// Applies the same page tests as hasLibs, so the result is null wherever hasLibs answers false.
cMenuModel* cKXLibraryQmlHelper::modelForProcessingTypePageAndChannel(int ProcType, int Page, cChannel* Channel,
                                                                      bool IOPatchEn, bool bAltOption,
                                                                      bool UserLib) const
{
    if (Page == kIOPatchPage)
        return IOPatchEn ? mLibraryManager->ModelForLibraryType(LIB_INPUTPATCH, UserLib) : nullptr;
    if (!IsLibraryStripOnProcessingPage(ProcType, Page, Channel))
        return nullptr;
    return mLibraryManager->ModelForLibraryType(LibraryTypeFromProcessingType(ProcType, Channel, bAltOption),
                                                UserLib);
}

// For callers that have no page to test. A null channel is allowed and asks the manager for the
// menu of LIB_NONE.
cMenuModel* cKXLibraryQmlHelper::modelForProcessingTypeAndChannel(int ProcType, cChannel* Channel, bool bAltOption,
                                                                  bool UserLib) const
{
    return mLibraryManager->ModelForLibraryType(LibraryTypeFromProcessingType(ProcType, Channel, bAltOption),
                                                UserLib);
}

// Only the CHANNEL block of an FX or DUV channel has a menu of effect types; everything else gives
// null.
cMenuModel* cKXLibraryQmlHelper::typeModelForProcessingTypeAndChannel(int ProcType, int Page, cChannel* Channel,
                                                                      bool bAltOption, bool UserLib) const
{
    if (Page != kProcessingPage || ProcType != cProcessingType::CHANNEL || !Channel)
        return nullptr;
    const int type = Channel->uiChannelType();
    // A DUV channel can show either family: without the option it gets the DUV menu, with it the
    // same MVFX menu as an FX channel.
    const bool classic = type == cChannel::FX_RETURN || type == cChannel::FX_SEND || (IsDuvType(type) && bAltOption);
    const cLibraryFxModel* fx = nullptr;
    if (classic)
        fx = UserLib ? mLibraryManager->userLibraryMVFXModel() : mLibraryManager->factoryLibraryMVFXModel();
    else if (IsDuvType(type))
        fx = UserLib ? mLibraryManager->userLibraryDUVModel() : mLibraryManager->factoryLibraryDUVModel();
    return fx ? fx->model() : nullptr;
}

// Offers two tabs, the alternative library in row 0 and the block's own in row 1, and null when
// there is nothing to choose between. The same menu object is returned on every call, so a later
// call changes the captions of one handed out before.
cMenuModel* cKXLibraryQmlHelper::tabModel(int Page, int ProcType, cChannel* Channel, bool bAltOption)
{
    if (Page != kProcessingPage || !Channel)
        return nullptr;
    const int type = Channel->uiChannelType();
    if (type != cChannel::INPUT && !IsMixType(type))
        return nullptr;
    // The factory menus are used, as they are needed only for their names and to compare the two
    // libraries.
    cMenuModel* main =
        mLibraryManager->ModelForLibraryType(LibraryTypeFromProcessingType(ProcType, Channel, bAltOption), false);
    if (!main)
        return nullptr;
    mTabModel->ItemAt(1)->setButtonText(main->modelName());
    cMenuModel* alt = mLibraryManager->ModelForLibraryType(LibraryTypeFromProcessingType(ProcType, Channel, true), false);
    // Both lookups led to one menu, so a second tab would repeat the first. This happens for an
    // AUX on the CHANNEL block, where both give LIB_MIXCHANNEL.
    if (alt == main)
        return nullptr;
    if (alt)
        mTabModel->ItemAt(0)->setButtonText(alt->modelName());
    return mTabModel;
}

// The PEQ filter is for channels that are neither mix nor FX: PEQ on an input gives LFPEQFilter,
// on an AUX LFNullFilter. Whole-channel libraries get the channel filter.
cKXLibraryQmlHelper::eLibraryFilter cKXLibraryQmlHelper::filterTypeForTypePageAndChannel(int ProcType, int Page,
                                                                                        cChannel* Channel,
                                                                                        bool /*IOPatchEn*/,
                                                                                        bool bAltOption) const
{
    if (Page == kIOPatchPage)
        return LFNullFilter;
    const int libType = LibraryTypeFromProcessingType(ProcType, Channel, bAltOption);
    if (libType == LIB_PEQ && Channel && !IsMixType(Channel->uiChannelType()) && !IsFxType(Channel->uiChannelType()))
        return LFPEQFilter;
    if (libType == LIB_INPUTCHANNEL || libType == LIB_MIXCHANNEL)
        return LFChannelFilter;
    return LFNullFilter;
}

bool cKXLibraryQmlHelper::hasChannelInputOption(int Page, cChannel* Channel) const
{
    return Page == kProcessingPage && Channel && Channel->uiChannelType() == cChannel::INPUT;
}

bool cKXLibraryQmlHelper::isLibTypePEQ(int TypeId) const
{
    return TypeId == LIB_PEQ;
}

// The input patch belongs to no single channel and uses 0. FX libraries count from 0 with the DUV
// channels placed after the first eight: FX number 3 gives 2, DUV number 2 gives 2 - 1 + 8 = 9.
// Other types use the plain channel index.
int cKXLibraryQmlHelper::LibraryChannelIndex(int libType, const cChannel* Channel)
{
    if (!Channel || libType == LIB_INPUTPATCH)
        return 0;
    if (libType == LIB_FX)
        return Channel->channelNumber() - 1 + (IsDuvType(Channel->uiChannelType()) ? 8 : 0);
    return Channel->channelIndex();
}

void cKXLibraryQmlHelper::recallLibraryForChannel(int presetIndex, int libType, cChannel* Channel, bool UserLib)
{
    // Must come before LibraryChannelIndex, which turns a null channel into 0 and would direct the
    // recall at that index.
    if (!Channel) {
        LOG_ERROR("Channel == nullptr");
        return;
    }
    mLibraryManager->recallLibrary(presetIndex, libType, LibraryChannelIndex(libType, Channel), UserLib);
}

bool cKXLibraryQmlHelper::storeLibraryFromChannel(cChannel* Channel, int libType, QString Name)
{
    // The cast keeps only the low eight bits, so the index has to lie within 0 to 255.
    mLibraryManager->StoreUserLibrary(libType, UBYTE(LibraryChannelIndex(libType, Channel)), Name);
    return true;
}

// The type serves only to work out the channel index; the manager is given the slot to overwrite,
// not the type.
bool cKXLibraryQmlHelper::overwriteLibraryFromChannel(cChannel* Channel, int libType, int userLibraryIndex)
{
    mLibraryManager->OverwriteUserLibrary(userLibraryIndex, LibraryChannelIndex(libType, Channel));
    return true;
}

bool cKXLibraryQmlHelper::deleteLibrary(int userLibraryIndex)
{
    mLibraryManager->DeleteUserLibrary(userLibraryIndex);
    return true;
}

bool cKXLibraryQmlHelper::renameLibrary(int LibraryNum, QString Name)
{
    mLibraryManager->RenameUserLibrary(LibraryNum, Name);
    return true;
}

// User and factory selections are remembered separately, so choosing a factory library leaves the
// last user choice as it was.
void cKXLibraryQmlHelper::setlastSelectedLib(bool isUser, int type, int subType, int Index)
{
    setLastSelectedLibIsUser(isUser);
    cLibSelection& selection = isUser ? mLastUserLibSelection : mLastFactoryLibSelection;
    selection.SetType(type);
    selection.SetSubType(subType);
    selection.SetIndex(Index);
}

// Clears both selections but leaves the user or factory flag alone; ResetSlot resets that too.
void cKXLibraryQmlHelper::resetlastSelectedLib()
{
    mLastUserLibSelection.Reset();
    mLastFactoryLibSelection.Reset();
}

bool cKXLibraryQmlHelper::libraryLimitReached() const
{
    return mLibraryManager->UserLibrariesFull();
}

// The selections are cleared before the flag, so whoever reacts to the flag's change signal finds
// them already reset. The signal comes only if a user library was chosen last.
void cKXLibraryQmlHelper::ResetSlot()
{
    resetlastSelectedLib();
    setLastSelectedLibIsUser(false);
}

#include "moc_KXLibraryQmlHelper.cpp"
