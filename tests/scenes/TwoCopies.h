// The two-copies test program: one executable that is both the tests and the copies they start. A copy is
// the program run again with KX_TWO_COPIES_ROLE naming one of its roles (the TwoCopiesWorker tests, which
// an ordinary run leaves out); it works on the home and working folder the tests hand it, and tells what
// it did in lines starting with "@@ ".
#pragma once

namespace TwoCopies {

// The environment of a copy.
inline constexpr const char* kRoleVariable = "KX_TWO_COPIES_ROLE";
inline constexpr const char* kWorkingVariable = "KX_TWO_COPIES_WORKING";
// Its tag: the names of the shows it stores begin with it.
inline constexpr const char* kTagVariable = "KX_TWO_COPIES_TAG";
// Files in the shared home: a copy waits for the first to begin, stops its loop at the second, and pauses
// its saves while the third is there.
inline constexpr const char* kGoFile = "go";
inline constexpr const char* kStopFile = "stop";
inline constexpr const char* kPauseFile = "pause";

// The file system a copy sees: without the exchange of two folders (FAT, network shares), or without locks.
inline constexpr const char* kNoExchangeVariable = "KX_TWO_COPIES_NO_EXCHANGE";
inline constexpr const char* kNoLocksVariable = "KX_TWO_COPIES_NO_LOCKS";
// A cut armed at the start of a copy: "kill", "stop" or "stop-after", a colon, the name renamed onto. The
// first is armed when the copy's role begins, the second before its start-up.
inline constexpr const char* kCutVariable = "KX_TWO_COPIES_CUT";
inline constexpr const char* kStartUpCutVariable = "KX_TWO_COPIES_START_UP_CUT";
// A working folder that is not there when the copy starts (a stick not yet plugged in).
inline constexpr const char* kStickVariable = "KX_TWO_COPIES_STICK";

inline constexpr const char* kWorkerSuite = "TwoCopiesWorker";
inline constexpr const char* kLinePrefix = "@@ ";

} // namespace TwoCopies

// A save cut at a rename, as a crash or a stop would cut it: the next rename onto a file or folder of this
// name ends the process at once (Kill), stops it until it is continued (Stop), or stops it right after the
// rename (StopAfter).
namespace CutAtRename {

enum class eAction { Kill, Stop, StopAfter };
void Arm(const char* FileName, eAction Action);

} // namespace CutAtRename
