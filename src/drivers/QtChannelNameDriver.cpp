// Channel name driver for QML: the typed text, the sent bytes and the console's name.
#include "QtChannelNameDriver.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "DummyParent.h"
#include "MessageTypes.h"
#include "NameAndColorRecipient.h"
#include "TextMessageFormat.h"

namespace {

// Keeps one channel's name in step between QML and the console. A typed name is held as typed, its
// UTF-8 bytes go to the string base and a scan is scheduled. Text handed to StringChanged travels
// by internalValueChanged to setInternalValue, which replaces the held text and tells QML only
// when it differs.
cDummyParent gChannelNameDummyParent(QStringLiteral("ChannelNameDummyParent"));

constexpr char kReplacement = '.';
constexpr unsigned char kDelete = 127;
constexpr unsigned char kFirstPrintable = 32;

} // namespace

cQtChannelNameDriver::cQtChannelNameDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                                           eCMNetObjectScanStyle style)
    : QObject(&gChannelNameDummyParent), cStringDriverBase(param, dest, channel, mix, kNameLength, style)
{
    // Connected before Refresh, so that a name announced during that first read finds its slot.
    connect(this, &cQtChannelNameDriver::internalValueChanged, this, &cQtChannelNameDriver::setInternalValue);
    Refresh();
    Init();
}

void cQtChannelNameDriver::RegisterEntrypoints()
{
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NAMECOLOUR, GetChannel());
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, GetChannel());
    AddEntrypoint(DEST_NAMECOLOUR, PARAM_NAMECOLOUR_NAME, GetChannel());
}

bool cQtChannelNameDriver::IsOwnMessage(const UBYTE* data) const
{
    const UBYTE dest = data[TextMsg::kTargetDest];
    return (dest == DEST_NAMECOLOUR || dest == DEST_REGISTRY) && data[TextMsg::kParam] == PARAM_NAMECOLOUR_NAME &&
           data[TextMsg::kMix] == GetMix();
}

int cQtChannelNameDriver::StringStored(std::string& text)
{
    int replaced = 0;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes are judged one by one, not as characters, so a two-byte UTF-8 letter such as é (C3
        // A9) becomes two dots and counts as two.
        if ((byte & 0x80) != 0 || byte < kFirstPrintable || byte == kDelete) {
            c = kReplacement;
            ++replaced;
        }
    }
    return replaced;
}

void cQtChannelNameDriver::StringChanged(const std::string& text)
{
    emit internalValueChanged(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void cQtChannelNameDriver::setInternalValue(const QString& Name)
{
    if (Name == mChannelName)
        return;
    mChannelName = Name;
    emit channelNameChanged();
}

void cQtChannelNameDriver::setChannelName(const QString& Name)
{
    if (Name == mChannelName)
        return;
    mChannelName = Name;
    const QByteArray bytes = Name.toUtf8();
    // A nonzero answer is only logged: the scan is still scheduled and QML is still told.
    if (SetString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), false) != 0)
        LOG_ERROR("%s::%s(%s) invalid chars detected in string", GetClassName(), "setChannelName",
                  Name.toLatin1().constData());
    ScheduleScan();
    emit channelNameChanged();
}

#include "moc_QtChannelNameDriver.cpp"
