// The shared soft-key and soft-rotary menu rows.
#include "SoftMenuBuilder.h"

#include "AudioChannel.h"
#include "ChannelManager.h"
#include "ChannelMenuItem.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "NVImageLayout.h"
#include "QQmlObjectListModel.h"

// Turns channels, plain texts and MIDI notes into rows of a label and a value, which callers
// collect in a list and hand to Refill to replace a menu's contents. A row is created as a child
// of the item list of the menu passed in, so that argument decides its owner even if another menu
// lists it too. The public channel methods share this one and differ in the stereo filter.
// Selecting and reading go by value, not by row number.
void cSoftMenuBuilder::Append(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type, eValueMode mode,
                              eStereoFilter filter) const
{
    QQmlObjectListModel<cChannel>* list = mChannels ? mChannels->configuredChannelsForUIChannelType(type) : nullptr;
    if (!list)
        return;
    for (int position = 0; position < list->count(); ++position) {
        cChannel* channel = list->at(position);
        if (!channel)
            continue;
        // Channels that are not audio channels fail both the stereo and the mono filter.
        if (filter != ANY) {
            const auto* audio = channel->isAudioChannel() ? qobject_cast<const cAudioChannel*>(channel) : nullptr;
            if (!audio || audio->isStereo() != (filter == STEREO_ONLY))
                continue;
        }
        // A position counts channels the filter skips as well: if just the second channel is
        // stereo, a stereo menu has one row, with value 1.
        int value = channel->channelIndex();
        if (mode == MIX_OFFSET)
            value -= int(NVImage::kFirstMixChannel);
        else if (mode == POSITION)
            value = position;
        rows.append(new cChannelMenuItem(channel, 0, value, menu->items()));
    }
}

void cSoftMenuBuilder::AppendChannelItems(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type,
                                          eValueMode mode) const
{
    Append(rows, menu, type, mode, ANY);
}

void cSoftMenuBuilder::AppendStereoChannelItems(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type,
                                                eValueMode mode) const
{
    Append(rows, menu, type, mode, STEREO_ONLY);
}

void cSoftMenuBuilder::AppendMonoChannelItems(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type,
                                              eValueMode mode) const
{
    Append(rows, menu, type, mode, MONO_ONLY);
}

iQtMenuItemInterface* cSoftMenuBuilder::TextRow(cMenuModel* menu, const QString& text, int value)
{
    return new cMenuItem(text, QString(), 0, value, menu->items());
}

void cSoftMenuBuilder::FillNumberedMenu(cMenuModel* menu, const QString& prefix, int count)
{
    tRows rows;
    for (int n = 0; n < count; ++n)
        rows.append(TextRow(menu, prefix + QString::number(n + 1), n));
    Refill(menu, rows);
}

void cSoftMenuBuilder::AppendMidiNoteRows(tRows& rows, cMenuModel* menu)
{
    static constexpr const char* kNoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Octaves start at -1: note 0 reads "C-1 (0)", note 60 gives 60 / 12 - 1 = 4 and reads "C4
    // (60)", and note 127 reads "G9 (127)".
    for (int note = 0; note < 128; ++note)
        rows.append(
            TextRow(menu, QString::asprintf("%s%d (%u)", kNoteNames[note % 12], note / 12 - 1, unsigned(note)), note));
}

void cSoftMenuBuilder::Refill(cMenuModel* menu, const tRows& rows)
{
    menu->items()->clear();
    if (!rows.isEmpty())
        menu->AppendItems(rows);
}

void cSoftMenuBuilder::SelectValue(cMenuModel* menu, int value)
{
    menu->setCurrentIndex(menu->indexForValue(value));
}

// On false the caller's text is left untouched.
bool cSoftMenuBuilder::TextForValue(const cMenuModel* menu, int value, QString& text)
{
    const iQtMenuItemInterface* item = menu->ItemAt(menu->indexForValue(value));
    if (!item)
        return false;
    text = item->buttonText();
    return true;
}
