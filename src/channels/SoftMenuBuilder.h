// The row builders the soft-key and soft-rotary menus share: channel rows by value mode, numbered
// and MIDI-note rows, and the refill of a menu in one insertion.
#pragma once

#include "Channel.h"

#include <QList>
#include <QString>

class cChannelManager;
class cMenuModel;
class iQtMenuItemInterface;

class cSoftMenuBuilder
{
public:
    // What a channel row's value says of its channel.
    enum eValueMode {
        CHANNEL_INDEX, // the channel's index
        MIX_OFFSET,    // the channel's index minus the first mix's
        POSITION,      // the row's place in the configured list
    };

    using tRows = QList<iQtMenuItemInterface*>;

    // The channel manager is not owned and may be null (then no channel rows are built).
    explicit cSoftMenuBuilder(cChannelManager* channels) : mChannels(channels) {}

    // Rows for every configured channel of the type, parented to the menu's item list.
    void AppendChannelItems(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type, eValueMode mode) const;
    // Only the stereo (or only the mono) audio channels of the type.
    void AppendStereoChannelItems(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type, eValueMode mode) const;
    void AppendMonoChannelItems(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type, eValueMode mode) const;

    // A plain text row of the menu (type 0, no subtext), parented to its item list.
    static iQtMenuItemInterface* TextRow(cMenuModel* menu, const QString& text, int value);
    // Empties the menu, then appends prefix1 .. prefix<count> with the values 0 .. count - 1.
    static void FillNumberedMenu(cMenuModel* menu, const QString& prefix, int count);
    // The 128 MIDI note rows, "C-1 (0)" to "G9 (127)", valued by note.
    static void AppendMidiNoteRows(tRows& rows, cMenuModel* menu);
    // Empties the menu, then appends the rows in one insertion.
    static void Refill(cMenuModel* menu, const tRows& rows);
    // The current index := the first row with the value, -1 when none has it.
    static void SelectValue(cMenuModel* menu, int value);
    // The button text of the first row with the value; false (text untouched) when none has it.
    static bool TextForValue(const cMenuModel* menu, int value, QString& text);

private:
    enum eStereoFilter { ANY, STEREO_ONLY, MONO_ONLY };
    void Append(tRows& rows, cMenuModel* menu, cChannel::eUIChannelType type, eValueMode mode,
                eStereoFilter filter) const;

    cChannelManager* mChannels;
};
