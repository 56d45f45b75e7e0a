// MIDI strips.
#include "MidiChannel.h"

#include "CCDriver.h"
#include "CMNet2SystemBase.h"
#include "ChannelParams.h"
#include "ParamDriver.h"
#include "QtChannelNameDriver.h"
#include "RegistryDest.h"

using namespace ChannelParams;

namespace {
// Creates the drivers of a MIDI strip, passes their changes on as the strip's own signals and
// frees them under the system data lock. The fader has two drivers on the same parameter, one for
// control and one whose value becomes the displayed text.
constexpr UWORD kMidiFaderMax = 255;

cParamDriver* MidiDriver(UBYTE param, UBYTE channel, eCMNetObjectScanStyle style = CMNET_OBJ_SCAN_ON_REQUEST)
{
    return new cParamDriver(param, DEST_MIDI, channel, 0, kNoExtraChannel, true, false, style);
}
} // namespace

cMidiChannel::cMidiChannel(QObject* parent, int channelIndex, int channelNumber)
    : cKXuChannel(parent, channelIndex, channelNumber, MIDI, QStringLiteral("MIDI"), 7)
{
    const auto ch = static_cast<UBYTE>(channelIndex);
    mFaderDriver = new cCCDriver(0, kMidiFaderMax, kMidiFader, DEST_MIDI, ch, 0, kNoExtraChannel, true, false,
                                 CMNET_OBJ_SCAN_ON_REQUEST);
    mMuteDriver = MidiDriver(kMidiMute, ch);
    mMuteLedDriver = MidiDriver(kMidiMuteLed, ch);
    mSelDriver = MidiDriver(kMidiSel, ch);
    mSelLedDriver = MidiDriver(kMidiSelLed, ch);
    mPaflDriver = MidiDriver(kMidiPafl, ch);
    mPaflLedDriver = MidiDriver(kMidiPaflLed, ch);
    // Unlike its neighbours this driver is created with CMNET_OBJ_SCAN_NONE.
    mFaderValueDriver = MidiDriver(kMidiFader, ch, CMNET_OBJ_SCAN_NONE);
    connect(mFaderValueDriver, &iQtValueDriverInterface::valueChanged, this, &cMidiChannel::faderValueStringChanged);
    mNameDriver = new cQtChannelNameDriver(kNameRequest, DEST_NAMECOLOUR, ch, kMidiNames, CMNET_OBJ_SCAN_ON_REQUEST);
    connect(mNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
}

cMidiChannel::~cMidiChannel()
{
    // Drivers are created with the data lock held by the caller, and here the lock is taken for
    // their deletion.
    LockSystemData();
    delete mFaderDriver;
    delete mMuteDriver;
    delete mMuteLedDriver;
    delete mSelDriver;
    delete mSelLedDriver;
    delete mPaflDriver;
    delete mPaflLedDriver;
    delete mFaderValueDriver;
    delete mNameDriver;
    UnlockSystemData();
}

QString cMidiChannel::channelName() const
{
    // The name driver is created last, so a call during construction can still find it null.
    return mNameDriver ? mNameDriver->channelName().trimmed() : QString();
}

QString cMidiChannel::faderValueString() const
{
    // The fader range 0 to 255 is halved with whole-number division: 255 gives 127, 128 gives 64
    // and 1 gives 0.
    return QString::number(mFaderValueDriver->value() / 2);
}

#include "moc_MidiChannel.cpp"
