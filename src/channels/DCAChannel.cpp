// DCA strips.
#include "DCAChannel.h"

#include "BreakpointTables.h"
#include "CMNet2SystemBase.h"
#include "ChannelParams.h"
#include "ChannelTexts.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QtChannelColorDriver.h"
#include "QtChannelNameDriver.h"
#include "QtScanOnlyParamDriver.h"
#include "RegistryDest.h"

using namespace ChannelParams;

namespace {
// Binds one DCA strip to the console: all six drivers made in the constructor share this scan
// style, and their signals feed the channel's own.
constexpr eCMNetObjectScanStyle kDCAScanStyle = CMNET_OBJ_SCAN_ON_REQUEST;
}

cDCAChannel::cDCAChannel(QObject* parent, int channelIndex, int channelNumber)
    : cKXuChannel(parent, channelIndex, channelNumber, DCA, QStringLiteral("DCA"), 1)
{
    const auto ch = static_cast<UBYTE>(channelIndex);
    mFaderDriver =
        new cNonLinearCCDriver(&gFaderLaw, kDCALevel, DEST_MIXER, ch, 0, kNoExtraChannel, true, false, kDCAScanStyle);
    // A second driver on the same level parameter: the fader driver goes through gFaderLaw, while
    // this one supplies the value that faderValueString turns into text.
    mFaderValueDriver = new cParamDriver(kDCALevel, DEST_MIXER, ch, 0, kNoExtraChannel, true, false, kDCAScanStyle);
    connect(mFaderValueDriver, &iQtValueDriverInterface::valueChanged, this, &cDCAChannel::faderValueStringChanged);
    mMuteDriver = new cParamDriver(kDCAMute, DEST_MIXER, ch, 0, kNoExtraChannel, true, false, kDCAScanStyle);
    mPaflDriver = new cQtScanOnlyParamDriver(kDCAPafl, DEST_MONITOR, ch, 0, 0, 0, kDCAScanStyle);
    mNameDriver = new cQtChannelNameDriver(kNameRequest, DEST_NAMECOLOUR, ch, kDCANames, kDCAScanStyle);
    connect(mNameDriver, &cQtChannelNameDriver::channelNameChanged, this, &cChannel::channelNameChanged);
    mColourDriver = new cQtChannelColorDriver(kColour, DEST_NAMECOLOUR, ch, kDCANames, kDCAScanStyle);
    connect(mColourDriver, &iQtValueDriverInterface::valueChanged, this, &cDCAChannel::UpdateCurrentColorIndex);
    // The connection reports later changes only, so the present colour is fetched once by hand.
    UpdateCurrentColorIndex();
}

cDCAChannel::~cDCAChannel()
{
    // The drivers are deleted here by hand so that it happens under the data lock; the base
    // destructors run after the unlock.
    LockSystemData();
    delete mFaderDriver;
    delete mFaderValueDriver;
    delete mMuteDriver;
    delete mPaflDriver;
    delete mNameDriver;
    delete mColourDriver;
    UnlockSystemData();
}

QString cDCAChannel::channelName() const
{
    // Without a name driver the strip reads as an empty name.
    return mNameDriver ? mNameDriver->channelName() : QString();
}

void cDCAChannel::setChannelName(const QString& name)
{
    if (mNameDriver)
        mNameDriver->setChannelName(name);
}

void cDCAChannel::setChannelColorId(int id)
{
    if (mColourDriver)
        mColourDriver->setValue(static_cast<UWORD>(id));
    // Runs even without a colour driver, so the id is passed on either way.
    StoreColourId(id);
}

void cDCAChannel::UpdateCurrentColorIndex()
{
    if (mColourDriver)
        SetColorIndex(mColourDriver->value());
}

QString cDCAChannel::faderValueString() const
{
    return ChannelTexts::FaderValue(mFaderValueDriver);
}

#include "moc_DCAChannel.cpp"
