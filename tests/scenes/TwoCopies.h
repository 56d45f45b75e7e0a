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
// Files in the shared home: a copy waits for the first to begin and stops its loop at the second.
inline constexpr const char* kGoFile = "go";
inline constexpr const char* kStopFile = "stop";

inline constexpr const char* kWorkerSuite = "TwoCopiesWorker";
inline constexpr const char* kLinePrefix = "@@ ";

} // namespace TwoCopies

// The rename of a single-file save cut, as a crash or a stop would cut it: the next rename onto a file of
// this name ends the process at once (Kill) or stops it until it is continued (Stop).
namespace CutAtRename {

enum class eAction { Kill, Stop };
void Arm(const char* FileName, eAction Action);

} // namespace CutAtRename
