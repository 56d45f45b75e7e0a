// Names and layouts of the local settings store: keys, groups, store names of releases, the window
// geometry record and the rule that finds earlier releases' stores by file name.
#pragma once

namespace LocalSettingsFormat {

// The release that writes this store; its stores are named "<application name> <version text>" under
// the organisation's folder. The application names itself with the same texts.
inline constexpr const char* kOrganisationName = "Morvane";
inline constexpr const char* kApplicationName = "KX+ Velloq";
inline constexpr const char* kVersionText = "V2.0.3 - Rev. 98223";

// A store file of some release contains a match; its version is read from the first "V<d>.<d>.<d>".
inline constexpr const char* kStoreNamePattern = "KX\\+ Velloq V[0-9]{1}.[0-9]{1}.[0-9]{1} - Rev";
inline constexpr const char* kVersionPattern = "V[0-9]{1}.[0-9]{1}.[0-9]{1}";
// File-name endings that the store's platform format adds (removed in any letter case).
inline constexpr const char* kStoreFileSuffixes[] = {".plist", ".conf"};

inline constexpr const char* kOfflineBoxIdKey = "OfflineBoxID";
inline constexpr int kDefaultOfflineBoxId = 13;
inline constexpr int kValidOfflineBoxIds[] = {1, 2, 3, 7, 11, 12, 13};

// Five big-endian 32-bit signed integers: x, y, width, height, Qt window state (20 bytes).
inline constexpr const char* kWindowGeometryKey = "WindowGeometry";
inline constexpr int kDefaultWindowX = 100;
inline constexpr int kDefaultWindowY = 100;
inline constexpr int kDefaultWindowWidth = 1024;
inline constexpr int kDefaultWindowHeight = 768;

// "CustomStrip/<index>/..." with the array "Channels" of (UIChannelType, ChannelIndex).
inline constexpr const char* kCustomStripGroup = "CustomStrip";
inline constexpr const char* kCustomStripName = "Name";
inline constexpr const char* kCustomStripTypeId = "TypeId";
inline constexpr const char* kCustomStripSize = "Size";
inline constexpr const char* kCustomStripVersion = "Version";
inline constexpr const char* kCustomStripChannels = "Channels";
inline constexpr const char* kCustomStripChannelType = "UIChannelType";
inline constexpr const char* kCustomStripChannelIndex = "ChannelIndex";

// Keys the release updaters touch.
inline constexpr const char* kEulaAcceptedKey = "EULAAccepted";
inline constexpr const char* kWorkingShowDirKey = "WorkingShowDir";
inline constexpr const char* kLastConnectedIndexKey = "LastConnectedIndex";
inline constexpr const char* kLastSessionWasOfflineKey = "LastSessionWasOffline";
inline constexpr const char* kLastSessionWasOtherKey = "LastSessionWasOther";

} // namespace LocalSettingsFormat
