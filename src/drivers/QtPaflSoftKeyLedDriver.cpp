// PAFL and soft-key LED driver: the base's change notices cross to the GUI thread, where the lists
// and the flashing live.
#include "QtPaflSoftKeyLedDriver.h"

#include "ConsoleLog.h"

#include <QMetaMethod>
#include <QVariant>

namespace {

// Shows PAFL, DCA PAFL and soft-key LED states as three lists of proxies. The base reports a new
// word, byte or LED state; for PAFL the overrides compare it with the stored value and emit a
// signal per changed bit, and the slots connected to these signals update the state arrays and the
// proxies. Channels whose PAFL involves a DCA also follow the short or long phase of an external
// flash timer. The comparison depends on the base storing a new value after its notice, not
// before.
constexpr int kBitsPerGroup = 8;

// LED states 0 to 6 name a colour, 7 is off; higher states leave the colour as it is.
constexpr const char* kLedColours[] = {"white", "cyan", "magenta", "blue", "yellow", "green", "red"};
constexpr UBYTE kLedOff = 7;

QColor LedOffColour()
{
    return QColor(0, 0, 0, 0);
}

} // namespace

cQtPaflSoftKeyLedDriver::cQtPaflSoftKeyLedDriver(UBYTE FirstChannel, UBYTE ChannelCount, QObject* flashTimer)
    : QObject(nullptr), cSoftKeyLedDriverBase(FirstChannel, FirstChannel + ChannelCount), mFlashTimer(flashTimer),
      mPaflList(new QQmlObjectListModel<iQtValueDriverInterface>(this)),
      mDcaPaflList(new QQmlObjectListModel<iQtValueDriverInterface>(this)),
      mSoftKeyColorList(new QQmlObjectListModel<cQtColorProxy>(this))
{
    // Signals that cross threads are queued, and a queued argument needs its type registered with
    // Qt.
    qRegisterMetaType<UBYTE>("UBYTE");
    ConnectFlashTimer();

    QList<iQtValueDriverInterface*> pafl;
    // The same pointer goes into the array and the list, so a slot that updates a proxy by index
    // changes the matching row.
    for (cQtDriverProxy*& proxy : mPaflProxies)
        pafl.append(proxy = new cQtDriverProxy(mPaflList));
    mPaflList->append(pafl);
    QList<iQtValueDriverInterface*> dcaPafl;
    for (cQtDriverProxy*& proxy : mDcaPaflProxies)
        dcaPafl.append(proxy = new cQtDriverProxy(mDcaPaflList));
    mDcaPaflList->append(dcaPafl);
    QList<cQtColorProxy*> colours;
    for (cQtColorProxy*& proxy : mSoftKeyColorProxies)
        colours.append(proxy = new cQtColorProxy(LedOffColour(), mSoftKeyColorList));
    mSoftKeyColorList->append(colours);

    connect(this, &cQtPaflSoftKeyLedDriver::PaflChangedSignal, this, &cQtPaflSoftKeyLedDriver::UpdatePaflSlot);
    connect(this, &cQtPaflSoftKeyLedDriver::DcaPaflChangedSignal, this, &cQtPaflSoftKeyLedDriver::UpdateDcaPaflSlot);
    connect(this, &cQtPaflSoftKeyLedDriver::SoftKeyChangedSignal, this, &cQtPaflSoftKeyLedDriver::UpdateSoftKeySlot);
}

cQtPaflSoftKeyLedDriver::~cQtPaflSoftKeyLedDriver() = default;

void cQtPaflSoftKeyLedDriver::ConnectFlashTimer()
{
    // Without a timer the driver still reports steady states, but channels that wait for a flash
    // phase stay dark.
    if (!mFlashTimer) {
        LOG_ERROR("%s No flash timer", "cQtPaflSoftKeyLedDriver");
        return;
    }
    // Through the meta-object: the timer belongs to the application shell, above the drivers.
    const QMetaObject* timer = mFlashTimer->metaObject();
    const QMetaObject* self = metaObject();
    const struct {
        const char* mSignal;
        const char* mSlot;
    } links[] = {{"shortFlashOnChanged()", "ShortFlashPaflSlot()"}, {"longFlashOnChanged()", "LongFlashPaflSlot()"}};
    for (const auto& link : links) {
        const int signal = timer->indexOfSignal(link.mSignal);
        if (signal < 0) {
            LOG_ERROR("%s Flash timer has no %s", "cQtPaflSoftKeyLedDriver", link.mSignal);
            continue;
        }
        connect(mFlashTimer, timer->method(signal), this, self->method(self->indexOfSlot(link.mSlot)));
    }
}

// Reads as false when there is no timer or it has no such property, since an invalid variant
// converts to false.
bool cQtPaflSoftKeyLedDriver::FlashPhase(const char* property) const
{
    return mFlashTimer && mFlashTimer->property(property).toBool();
}

void cQtPaflSoftKeyLedDriver::DcaPaflChanged(std::uint32_t word)
{
    // A word of 0101 against a stored 0001 leaves 0100, so one signal goes out, for DCA 2 with
    // true.
    const std::uint32_t changed = word ^ StoredDcaPafl();
    for (UBYTE bit = 0; bit < 32; ++bit) {
        if ((changed >> bit) & 1u)
            emit DcaPaflChangedSignal(bit, ((word >> bit) & 1u) != 0);
    }
}

void cQtPaflSoftKeyLedDriver::PaflElementChanged(UBYTE byteIndex, UBYTE pafl, UBYTE dcaPafl)
{
    // A change in either byte counts, because the displayed state combines both.
    const UBYTE changed = static_cast<UBYTE>((pafl ^ StoredPafl(byteIndex)) | (dcaPafl ^ StoredDcaPaflBits(byteIndex)));
    for (int bit = 0; bit < kBitsPerGroup; ++bit) {
        if (!((changed >> bit) & 1))
            continue;
        // 0 is no PAFL, 1 the channel's own, 2 a DCA's and 3 both. For byte 2 and bit 3 the
        // channel sent below is 8 * 2 + 3 = 19.
        const UBYTE state = static_cast<UBYTE>(2 * ((dcaPafl >> bit) & 1) + ((pafl >> bit) & 1));
        emit PaflChangedSignal(static_cast<UBYTE>(kBitsPerGroup * byteIndex + bit), state, byteIndex, dcaPafl);
    }
}

void cQtPaflSoftKeyLedDriver::SoftKeyChanged(UBYTE key, UBYTE led)
{
    emit SoftKeyChangedSignal(key, led);
}

void cQtPaflSoftKeyLedDriver::UpdatePaflSlot(UBYTE Ch, UBYTE PaflState, UBYTE Index, UBYTE bfDcaPafl)
{
    // The group's DCA byte is stored before the channel check, since it describes eight channels
    // and FlashChannelMatchingState uses it to skip whole groups.
    if (Index < kGroups)
        mDcaPaflBytes[Index] = bfDcaPafl;
    if (Ch >= kChannels) {
        LOG_ERROR("%s Channel too high! Ch:%d PaflState:%d)", "UpdatePaflSlot", Ch, PaflState);
        return;
    }
    mPaflState[Ch] = PaflState;
    // A DCA PAFL starts dark and lights with the next flash phase.
    mPaflProxies[Ch]->UpdateValue(PaflState == PAFL_ON ? 1 : 0);
}

void cQtPaflSoftKeyLedDriver::UpdateDcaPaflSlot(UBYTE Ch, bool bPaflState)
{
    if (Ch >= kDcas) {
        LOG_ERROR("%s DcaChannel too high! Ch:%d PaflState:%d)", "UpdateDcaPaflSlot", Ch, bPaflState);
        return;
    }
    mDcaPaflProxies[Ch]->UpdateValue(bPaflState ? 1 : 0);
}

void cQtPaflSoftKeyLedDriver::UpdateSoftKeySlot(UBYTE SoftKey, UBYTE LedState)
{
    if (SoftKey >= kSoftKeys) {
        LOG_ERROR("%s Index too high! SoftKey:%d LedState:%d)", "UpdateSoftKeySlot", SoftKey, LedState);
        return;
    }
    // The state is recorded even when it is above 7 and the colour stays unchanged.
    mSoftKeyLedState[SoftKey] = LedState;
    if (LedState < kLedOff)
        mSoftKeyColorProxies[SoftKey]->UpdateColor(QColor(QLatin1String(kLedColours[LedState])));
    else if (LedState == kLedOff)
        mSoftKeyColorProxies[SoftKey]->UpdateColor(LedOffColour());
}

// Channels lit through a DCA alone blink with the short phase. The timer's signal has no argument,
// so the current phase is read from its property.
void cQtPaflSoftKeyLedDriver::ShortFlashPaflSlot()
{
    FlashChannelMatchingState(FlashPhase("shortFlashOn"), PAFL_DCA_ONLY);
}

void cQtPaflSoftKeyLedDriver::LongFlashPaflSlot()
{
    FlashChannelMatchingState(FlashPhase("longFlashOn"), PAFL_ON_AND_DCA);
}

void cQtPaflSoftKeyLedDriver::FlashChannelMatchingState(bool On, ePaflState State)
{
    for (int group = 0; group < kGroups; ++group) {
        // A zero byte means that no channel of these eight has a DCA PAFL, so none of them can be
        // flashing.
        if (mDcaPaflBytes[group] == 0)
            continue;
        for (int channel = kBitsPerGroup * group; channel < kBitsPerGroup * (group + 1); ++channel) {
            // Keeps the index inside the state and proxy arrays if the last group reaches past the
            // channel count.
            if (channel >= kChannels) {
                LOG_ERROR("%s Offset too large! (%d)", "FlashChannelMatchingState", channel);
                continue;
            }
            if (mPaflState[channel] == State)
                mPaflProxies[channel]->UpdateValue(On ? 1 : 0);
        }
    }
}

#include "moc_QtPaflSoftKeyLedDriver.cpp"
