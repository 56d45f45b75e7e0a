// Channel-source holder: the routed preamp drivers, the source evaluation against the socket map and
// the texts the preamp screen shows for sources.
#include "ChannelSourceDriverHolder.h"

#include "AudioChannel.h"
#include "CreateOrReassignDriver.h"
#include "DigitalSocketRecipient.h"
#include "DriverCleaner.h"
#include "IOPortRecipient.h"
#include "ParamDriver.h"
#include "PreampRecipient.h"
#include "QtParamOnlyDriver.h"
#include "QtRoutedParamDriver.h"
#include "RoutingDispName.h"
#include "RoutingDriver.h"
#include "RoutingType.h"
#include "SocketMapperObject.h"
#include "SystemDataLock.h"

namespace {

// Packed route end: index in bits 0-15, routing type in bits 16-23, flags in bits 24-31.
sNVRouting UnpackRouteEnd(ULONG packed)
{
    // For example, 0x01020005 unpacks to index 5, type 2 and flags 1. Each part is masked before
    // its cast, so no bits of one field leak into another.
    return sNVRouting{UWORD(packed & 0xFFFFu), UBYTE((packed >> 16) & 0xFFu), UBYTE((packed >> 24) & 0xFFu)};
}

// Sockets of these types carry a preamp or a digital input that the socket map describes.
bool IsMappedSocketType(UBYTE type)
{
    // USB and signal generator sources are not in this list, so SourceChangedSlot shows neither
    // preamp controls nor a bypass for them.
    return type == ROUTING_SRC_LOCAL || type == ROUTING_SRC_ZLINE || type == ROUTING_SRC_IOPORT;
}

} // namespace

// Only the two configuration drivers exist after construction. The routing, preamp and bypass
// drivers wait for the first SetDestinationRouting, so their getters return null until then.
cChannelSourceDriverHolder::cChannelSourceDriverHolder(QObject* Parent)
    : QObject(Parent), mCleaner(new cDriverCleaner(this))
{
    sSystemDataLock lock;
    // A changed socket configuration of a port may give the same source a preamp or take it away.
    mOmniPortConfigDriver =
        new cQtParamOnlyDriver(cIOPortRecipient::kParamConfig, DEST_OMNIPORTMANAGER, CMNET_OBJ_SCAN_NONE);
    // The cleaner is given the address of the member, not the driver itself, so the member has to
    // stay in place for as long as the cleaner is in use.
    mCleaner->AddProperty(&mOmniPortConfigDriver);
    mPortBConfigDriver = new cQtParamOnlyDriver(cIOPortRecipient::kParamConfig, DEST_PORTBPLUS, CMNET_OBJ_SCAN_NONE);
    mCleaner->AddProperty(&mPortBConfigDriver);
    for (cQtParamOnlyDriver* driver : {mOmniPortConfigDriver, mPortBConfigDriver})
        connect(driver, &cQtParamOnlyDriver::valueChanged, this, &cChannelSourceDriverHolder::SourceChangedSlot);
}

cChannelSourceDriverHolder::~cChannelSourceDriverHolder()
{
    sSystemDataLock lock;
    // The routing drivers are made with plain new in BindDestinations and are not entered with the
    // cleaner, so they are deleted by hand. Deleting null does nothing, which covers a holder that
    // had no destination or only a single one.
    delete mRoutingDriver;
    mRoutingDriver = nullptr;
    delete mSecondRoutingDriver;
    mSecondRoutingDriver = nullptr;
    // This has to happen here. The cleaner is a child object and would itself go only in the
    // QObject destructor, after the lock of this body has been released.
    mCleaner->CleanProperties();
}

// The three preamp getters are defined here because turning the driver pointer into its interface
// needs the full class, which the header only forward-declares.
iQtValueDriverInterface* cChannelSourceDriverHolder::phantomPwrDriver() const
{
    return mPhantomPwrDriver;
}

iQtValueDriverInterface* cChannelSourceDriverHolder::padDriver() const
{
    return mPadDriver;
}

iQtValueDriverInterface* cChannelSourceDriverHolder::gainDriver() const
{
    return mGainDriver;
}

void cChannelSourceDriverHolder::SetDestinationRouting(ULONG Sink, cAudioChannel* Channel)
{
    // The 0 merely fills the second sink's place; it is not read while the stereo argument is
    // false.
    BindDestinations(Sink, 0, false, Channel);
}

void cChannelSourceDriverHolder::SetDestinationRouting(ULONG Sink, ULONG SecondSink, cAudioChannel* Channel)
{
    BindDestinations(Sink, SecondSink, true, Channel);
}

// Both public overloads end here. The first call makes the drivers and later calls move the same
// ones to the new destination. The preamp drivers follow the first sink only, also for a pair.
void cChannelSourceDriverHolder::BindDestinations(ULONG Sink, ULONG SecondSink, bool Stereo, cAudioChannel* Channel)
{
    const UBYTE extra = Channel ? UBYTE(Channel->channelIndex()) : cRoutedParamDriver::kNoExtraChannel;
    mStereo = Stereo ? 1 : 0;
    mSink = Sink;
    const sNVRouting sink = UnpackRouteEnd(Sink);
    {
        sSystemDataLock lock;
        // Takes the member by reference, so a newly made driver lands in the holder and an
        // existing one is kept and merely re-targeted.
        const auto route = [](cRoutingDriver*& driver, const sNVRouting& destination) {
            if (driver)
                driver->SetDestination(destination);
            else
                driver = new cRoutingDriver(destination, CMNET_OBJ_SCAN_ON_REQUEST);
        };
        route(mRoutingDriver, sink);
        // A mono binding leaves an existing second driver on its old destination; mStereo keeps
        // SetSourceRouting from patching it.
        if (Stereo)
            route(mSecondRoutingDriver, UnpackRouteEnd(SecondSink));
        const auto bind = [&](cQtRoutedParamDriver*& member, UBYTE param,
                              void (cChannelSourceDriverHolder::*notify)()) {
            const bool bound =
                CreateOrReassignDriver(mCleaner, &member, param, DEST_PREAMP, sink, extra, CMNET_OBJ_SCAN_ON_REQUEST);
            if (bound)
                emit(this->*notify)();
            return bound;
        };
        bind(mPhantomPwrDriver, PARAM_PREAMP_PP_IN, &cChannelSourceDriverHolder::phantomPwrDriverChanged);
        bind(mPadDriver, PARAM_PREAMP_PAD, &cChannelSourceDriverHolder::padDriverChanged);
        // Connecting only when bind returns true avoids adding another connection at every rebind,
        // which would run the slot several times for one change of patch.
        if (bind(mGainDriver, PARAM_PREAMP_GAIN, &cChannelSourceDriverHolder::gainDriverChanged))
            connect(mGainDriver, &cQtRoutedParamDriver::sourceChanged, this,
                    &cChannelSourceDriverHolder::SourceChangedSlot);
    }
    // The connection above reports later changes only, so the present source is evaluated here,
    // after the block that holds the lock has closed.
    SourceChangedSlot();
}

bool cChannelSourceDriverHolder::SetSourceRouting(ULONG Source)
{
    // Nothing can be patched before a destination has been set.
    if (!mRoutingDriver)
        return false;
    const sNVRouting source = UnpackRouteEnd(Source);
    bool changed = mRoutingDriver->SetSource(source);
    if (mStereo == 1 && mSecondRoutingDriver)
        changed = mSecondRoutingDriver->SetSource(source);
    return changed;
}

// Runs at the end of each binding, when the gain driver reports another source, and when a watched
// port configuration changes. The gain driver serves as the one place the current source is read
// from.
void cChannelSourceDriverHolder::SourceChangedSlot()
{
    // The configuration drivers are connected from the constructor on, so they can fire before a
    // gain driver exists.
    if (!mGainDriver)
        return;
    const sNVRouting source = mGainDriver->GetSource();
    const UWORD oldIndex = mSourceIndex;
    const UBYTE oldType = mSourceType;
    mSourceIndex = source.mIndex;
    mSourceType = source.mType;

    // Both flags start false, so without a socket map, or with an unmapped type, the controls and
    // the bypass are hidden.
    bool preamp = false;
    bool bypass = false;
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    if (mapper && IsMappedSocketType(mSourceType)) {
        const auto type = static_cast<eRoutingType>(mSourceType);
        preamp = mapper->SourceSocketHasPreamp(type, mSourceIndex);
        // A preamp takes precedence, so the two flags are never true together.
        bypass = !preamp && mapper->SourceSocketIsDigital(type, mSourceIndex);
    }
    // Bound before the signals go out, so a listener that reads the bypass driver finds it on the
    // new source's pair.
    BindBypassDriver();
    if (preamp != mShowPreampControls) {
        mShowPreampControls = preamp;
        emit showPreampControlsChanged();
    }
    if (bypass != mShowSrcBypass) {
        mShowSrcBypass = bypass;
        emit showSrcBypassChanged();
    }
    // Sent at every evaluation, even when index, type and flags are all unchanged; the other
    // signals here need a change.
    emit updateSourceSignal();
    if (mSourceIndex != oldIndex)
        emit sourceIndexChanged();
    if (mSourceType != oldType)
        emit sourceTypeChanged();
}

void cChannelSourceDriverHolder::BindBypassDriver()
{
    // The bypass flag belongs to a socket pair: it sits on the pair's even socket, per socket type.
    const auto even = static_cast<UBYTE>(mSourceIndex & ~1u);
    // With index 7 the cleared low bit gives 6, the same as for index 6, so both sockets of a pair
    // share one flag.
    const UBYTE type = mSourceType;
    if (!mDigitalSrcBypassDriver) {
        sSystemDataLock lock;
        mDigitalSrcBypassDriver = new cParamDriver(PARAM_DIGITAL_SOCKET_FLAG, DEST_DIGITALSOCKET, even, type, even,
                                                   true, true, CMNET_OBJ_SCAN_ON_REQUEST);
        mCleaner->AddProperty(&mDigitalSrcBypassDriver);
        emit digitalSrcBypassDriverChanged();
    } else if (mDigitalSrcBypassDriver->GetChannel() != even || mDigitalSrcBypassDriver->GetMix() != type) {
        // Reached only when the pair or the type differs: going from socket 6 to 7 of one type
        // leaves the driver alone. The object stays the same, so no change signal is needed.
        sSystemDataLock lock;
        mDigitalSrcBypassDriver->Reassign(even, type, even, true);
    }
}

QString cChannelSourceDriverHolder::shortRoutingNameForRoutingType(UBYTE RoutingType) const
{
    return QString::fromLatin1(RoutingDispShortName(static_cast<eRoutingType>(RoutingType)));
}

bool cChannelSourceDriverHolder::indexVisibleForRoutingType(UBYTE RoutingType) const
{
    // A range test, which relies on the Zline and USB types lying between these two enumerators
    // and on no unnumbered type being placed there.
    return RoutingType >= ROUTING_SRC_LOCAL && RoutingType <= ROUTING_SRC_IOPORT;
}

QString cChannelSourceDriverHolder::stringFromUIChannelType(UBYTE UIChannelType) const
{
    // Switches on the channel's own kind, unlike stringFromChannelType below, which takes a
    // routing type.
    switch (UIChannelType) {
    case cChannel::INPUT:
        return QStringLiteral("Input");
    case cChannel::AUX:
    case cChannel::GROUP:
    case cChannel::MATRIX:
    case cChannel::MAIN_LR:
        return QStringLiteral("Mix Ext In");
    default:
        return {};
    }
}

QString cChannelSourceDriverHolder::stringFromChannelType(UBYTE RoutingType) const
{
    switch (RoutingType) {
    case ROUTING_UNASSIGNED:
        return QStringLiteral("Unassigned");
    case ROUTING_SRC_LOCAL:
        return QStringLiteral("Local");
    case ROUTING_SRC_ZLINE:
        return QStringLiteral("Zline");
    case ROUTING_SRC_USB:
        return QStringLiteral("USB");
    case ROUTING_SRC_IOPORT:
        return QStringLiteral("IO Port");
    case ROUTING_SIGNAL_GENERATOR:
        return QStringLiteral("SigGen");
    default:
        return {};
    }
}

QString cChannelSourceDriverHolder::stringFromSocketIndex(UWORD SrcIndex, UWORD SrcType, bool bIsStereo) const
{
    switch (SrcType) {
    case ROUTING_SRC_ZLINE:
    case ROUTING_SRC_USB:
    case ROUTING_SRC_IOPORT: {
        // Indexes count from 0 and labels from 1: index 2 gives "3", and in stereo "3/4".
        const QString first = QString::number(SrcIndex + 1);
        return bIsStereo ? first + QLatin1Char('/') + QString::number(SrcIndex + 2) : first;
    }
    case ROUTING_SRC_LOCAL: {
        const cSocketMapperObject* mapper = GetSystemSocketMapper();
        // The map takes an 8-bit index. Without this test 256 would be cut to 0 and return the
        // label of another socket.
        if (!mapper || SrcIndex > 0xFF)
            return {};
        return QString::fromStdString(mapper->SourceSocketName(UBYTE(SrcIndex), bIsStereo));
    }
    default:
        return {};
    }
}

#include "moc_ChannelSourceDriverHolder.cpp"
