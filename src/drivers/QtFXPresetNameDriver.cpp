// FX preset name driver: the library manager's name of one FX unit's preset.
#include "QtFXPresetNameDriver.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "LibraryManagerRecipient.h"
#include "MessageTypes.h"
#include "NVRackBlocks.h"

#include <cstring>

namespace {

// Follows the preset name of one FX unit. The notices it receives serve only as triggers: the name
// is read again from the library manager each time. After construction a fresh name travels by
// internalValueChanged to setInternalValue, which stores it and tells QML if it differs. Reassign
// moves the driver to another unit by replacing its entrypoints and reading again.
constexpr std::size_t kNameSize = sizeof sNVFXPreset::mName;

// The unit's preset name from the library manager; no text reads as empty. A name that fills its field
// without a terminator ends at the field's end.
QString ReadPresetName(UBYTE fxUnit)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    const cRecipientBase* libraries = system ? system->GetRecipient(DEST_LIBRARYMANAGER) : nullptr;
    if (!libraries)
        return QString();
    const void* data = nullptr;
    if (libraries->GetNVValueForParam(fxUnit, 0, PARAM_LIBRARYMANAGER_STORE_REPLY, &data) == 0 || data == nullptr)
        return QString();
    const char* name = static_cast<const char*>(data);
    return QString::fromUtf8(name, static_cast<qsizetype>(strnlen(name, kNameSize)));
}

} // namespace

cQtFXPresetNameDriver::cQtFXPresetNameDriver(UBYTE FxUnit, QObject* parent)
    : QObject(parent), cRvDriverBase(CMNET_OBJ_SCAN_NONE), mFxUnit(FxUnit)
{
    SubscribeGlobalRecall(this, true);
    AddOwnEntrypoints();
    connect(this, &cQtFXPresetNameDriver::internalValueChanged, this, &cQtFXPresetNameDriver::setInternalValue);
    Refresh(true);
}

cQtFXPresetNameDriver::~cQtFXPresetNameDriver()
{
    // Ends the constructor's subscription, so that recall notices do not reach a destroyed driver.
    SubscribeGlobalRecall(this, false);
}

void cQtFXPresetNameDriver::AddOwnEntrypoints()
{
    // Only this entrypoint carries the unit number, so it must be registered anew when the unit
    // changes; the store reply is registered under 0 for every unit.
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, mFxUnit);
    AddEntrypoint(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY, 0);
}

void cQtFXPresetNameDriver::Reassign(UBYTE FxUnit, bool Enable)
{
    mEnabled = Enable;
    // Cleared first, or notices for the former unit would keep triggering reads.
    ClearEntrypoints();
    if (!Enable)
        return;
    // Set before the next two calls, which both use it.
    mFxUnit = FxUnit;
    AddOwnEntrypoints();
    Refresh(false);
}

void cQtFXPresetNameDriver::Refresh(bool firstTime)
{
    const QString name = ReadPresetName(mFxUnit);
    // Stored without the signal, so text() is right even before an event loop runs.
    if (firstTime) {
        mText = name;
        emit textChanged();
        return;
    }
    emit internalValueChanged(name, false);
}

void cQtFXPresetNameDriver::setInternalValue(QString Value, bool firstTime)
{
    if (!firstTime && Value == mText)
        return;
    mText = Value;
    emit textChanged();
}

void cQtFXPresetNameDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    switch (dest) {
    case DEST_LIBRARYMANAGER:
        if (param == PARAM_LIBRARYMANAGER_STORE_REPLY)
            Refresh(false);
        return;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_PASTE || param == PARAM_BASE_NV_UPDATE)
            Refresh(false);
        return;
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            Refresh(false);
        return;
    default:
        break;
    }
    // Reached only for a destination not listed above; a listed one with another parameter returns
    // silently.
    LOG_ERROR("Unexpected destination:%d", dest);
}

#include "moc_QtFXPresetNameDriver.cpp"
