// The base strip: texts, flags and the capability masks over the audio types.
#include "Channel.h"

namespace {
// Usable for types from 0 up only: INVALID is -1 and a shift by a negative count is undefined. The
// queries below therefore go through AudioTypeBit(), which yields 0 for it.
constexpr unsigned Bit(cChannel::eUIChannelType type)
{
    return 1u << type;
}
// Bits 1, 2, 7 and 8, so 2 + 4 + 128 + 256 = 390. A matrix gives 128, which is in the mask; an
// input gives 1, which is not.
constexpr unsigned kMixMask =
    Bit(cChannel::AUX) | Bit(cChannel::GROUP) | Bit(cChannel::MATRIX) | Bit(cChannel::MAIN_LR);
constexpr unsigned kMixNotGroupMask = Bit(cChannel::AUX) | Bit(cChannel::MATRIX) | Bit(cChannel::MAIN_LR);
constexpr unsigned kCompMask = kMixMask | Bit(cChannel::INPUT);
constexpr unsigned kPEQMask = kCompMask | Bit(cChannel::FX_RETURN) | Bit(cChannel::DUV_RETURN);
} // namespace

cChannel::cChannel(QObject* parent)
    : QObject(parent), mChannelNumber(-1), mChannelIndex(-1), mColourId(-1), mSelected(false), mType(INVALID),
      mMixSelected(false), mIsValid(false), mMonitorGroup(0)
{
}

// The spaces of the type name become line breaks once, here, so "Soft Keys" is kept as "Soft"
// above "Keys". The copy is needed because replace() changes the string it is called on.
cChannel::cChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& typeName,
                   int colourId)
    : QObject(parent), mTypeName(typeName), mChannelNumber(channelNumber), mChannelIndex(channelIndex),
      mColourId(colourId), mSelected(false), mType(type), mMixSelected(false), mIsValid(true), mMonitorGroup(-1),
      mTwoLineTypeName(QString(typeName).replace(QLatin1Char(' '), QLatin1Char('\n')))
{
}

void cChannel::setChannelName(const QString& name)
{
    if (mName == name)
        return;
    mName = name;
    emit channelNameChanged();
}

void cChannel::setChannelColorId(int id)
{
    StoreColourId(id);
}

// Not virtual, so an override of setChannelColorId() can store an id through it without calling
// itself.
void cChannel::StoreColourId(int id)
{
    if (mColourId == id)
        return;
    mColourId = id;
    emit channelColorIdChanged();
}

QString cChannel::displayName() const
{
    // Goes through the virtual getters, so a subclass that keeps its name elsewhere still falls
    // back to its designator when that name is empty.
    const QString name = channelName();
    return name.isEmpty() ? designator() : name;
}

void cChannel::setMonitorGroup(int group)
{
    // Signals on each call, even when the group stays the same, unlike the other setters here.
    mMonitorGroup = group;
    emit monitorGroupChanged();
}

bool cChannel::isMixChannel() const
{
    return AudioTypeBit() & kMixMask;
}

bool cChannel::isMixNotGroupChannel() const
{
    return AudioTypeBit() & kMixNotGroupMask;
}

bool cChannel::hasComp() const
{
    return AudioTypeBit() & kCompMask;
}

bool cChannel::hasGEQ() const
{
    return AudioTypeBit() & kMixMask;
}

bool cChannel::hasPEQ() const
{
    return AudioTypeBit() & kPEQMask;
}

void cChannel::setSelected(bool selected)
{
    if (mSelected == selected)
        return;
    mSelected = selected;
    emit selectedChanged();
}

void cChannel::setMixSelected(bool selected)
{
    if (mMixSelected == selected)
        return;
    mMixSelected = selected;
    emit mixSelectedChanged();
}

void cChannel::setIsValid(bool valid)
{
    if (mIsValid == valid)
        return;
    // The flag is stored before both signals, so a listener to either one already reads the new
    // validity.
    mIsValid = valid;
    emit isValidChanged();
    emit targetChanged();
}

#include "moc_Channel.cpp"
