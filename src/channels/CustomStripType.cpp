// One strip list of the channel tray.
#include "CustomStripType.h"

#include "Channel.h"

// Keeps one strip list: a fixed type and number, a button text that can change, and a channel
// model for QML. Each constructor starts with a model parented to this object.
cCustomStripType::cCustomStripType(QObject* parent, eCustomStripTypeId typeId, int number, const QString& buttonText)
    : QObject(parent), mTypeId(typeId), mNumber(number), mButtonText(buttonText),
      mChannelList(new QQmlObjectListModel<cChannel>(this))
{
}

cCustomStripType::cCustomStripType(QObject* parent, eCustomStripTypeId typeId, int number, const QString& buttonText,
                                   const QList<cChannel*>& channels)
    : cCustomStripType(parent, typeId, number, buttonText)
{
    mChannelList->append(channels);
}

void cCustomStripType::setButtonText(const QString& text)
{
    if (text == mButtonText)
        return;
    mButtonText = text;
    emit buttonTextChanged();
}

void cCustomStripType::setChannelList(QQmlObjectListModel<cChannel>* list)
{
    mChannelList = list;
    emit channelListChanged();
}

void cCustomStripType::ReplaceChannels(const QList<cChannel*>& channels)
{
    // Works on whichever list was set last, so others using that list see the change too. The
    // pointer stays the same, hence no channelListChanged.
    mChannelList->clear();
    mChannelList->append(channels);
}

#include "moc_CustomStripType.cpp"
