// Names of the folders the application keeps on disk: the working folder's sub-folders, the current
// show under the application's data location and the folder of shared archives.
#pragma once

namespace FileStorageFormat {

// Sub-folders of a working folder.
inline constexpr const char* kLibraryFolder = "KXP-LIB";
inline constexpr const char* kSceneFolder = "KXP-SCN";
inline constexpr const char* kShowFolder = "KXP-SHW";

// The current show's folder below a release's application data folder.
inline constexpr const char* kCurrentShowFolder = "CurrentShow";

// The whole names of the files a save writes into a show, the current show or a working sub-folder: the
// name and state files, scene files and library files.
inline constexpr const char* kDataFilePattern = "^(SHOW|NVDATA)\\.DAT$|^SCENE\\d{3}\\.DAT$|^LIB\\d{3}\\.DAT$";

// The lock file in the application data folder that one running copy of the application holds.
inline constexpr const char* kDataFolderLock = "Running.lock";

// Below the scratch folder: the archives of shared shows, "<name>.zip".
inline constexpr const char* kSharingFolder = "MorvaneFileSharer";
inline constexpr const char* kArchiveSuffix = ".zip";

} // namespace FileStorageFormat
