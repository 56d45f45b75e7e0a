// Box information: the supported-model reduction, the version text and the desk layouts.
#include "BoxInfo.h"

namespace {

// Maps model ids to fixed surface layouts and names, and keeps the current console's identity
// behind a mutex. SetBoxInfo first reduces the id to one of seven supported desks, so the stored
// id has a layout whenever GetSurfaceLayout looks it up. That holds only while ReduceBoxID and
// GetSurfaceLayoutForBoxID list the same ids.
constexpr sSurfaceLayout kLayoutS{{16, 6, 17, 8, 0, 48, 12, 1, 6, 4, 8, 4, 4, 8, 8, 32, 12}};
constexpr sSurfaceLayout kLayoutM{{24, 6, 25, 16, 4, 48, 12, 1, 6, 4, 8, 4, 4, 8, 8, 32, 14}};
constexpr sSurfaceLayout kLayoutL{{32, 6, 33, 16, 8, 48, 12, 1, 6, 4, 8, 4, 4, 8, 8, 32, 16}};
// No byte of the large layout is below its counterpart in the other two, so structures sized by it
// fit all three.
constexpr sSurfaceLayout kLayoutLargest = kLayoutL;

} // namespace

const sSurfaceLayout* GetSurfaceLayoutForBoxID(int boxID)
{
    switch (boxID) {
    case BOXID_DESK_A1:
    case BOXID_DESK_A4:
    case BOXID_DESK_C1:
        return &kLayoutS;
    case BOXID_DESK_A2:
    case BOXID_DESK_C2:
        return &kLayoutM;
    case BOXID_DESK_A3:
    case BOXID_DESK_C3:
        return &kLayoutL;
    default:
        return nullptr;
    }
}

const sSurfaceLayout& GetLargestSurfaceLayout()
{
    return kLayoutLargest;
}

const char* GetBoxModelName(int boxID)
{
    struct sModelName {
        int mBoxID;
        const char* mName;
    };
    static constexpr sModelName kNames[] = {
        {BOXID_DESK_A1, "KX-1"}, {BOXID_DESK_A2, "KX-2"}, {BOXID_DESK_A3, "KX-3"}, {BOXID_DESK_A4, "KX-4"},
        {BOXID_DESK_C1, "KX1+"}, {BOXID_DESK_C2, "KX2+"}, {BOXID_DESK_C3, "KX3+"},
    };
    for (const sModelName& model : kNames)
        if (model.mBoxID == boxID)
            return model.mName;
    return nullptr;
}

// Tests the full int before narrowing it: 257 becomes the C3 desk, whereas a cast made first would
// turn it into id 1.
UBYTE ReduceBoxID(int boxID)
{
    switch (boxID) {
    case BOXID_DESK_A1:
    case BOXID_DESK_A2:
    case BOXID_DESK_A3:
    case BOXID_DESK_A4:
    case BOXID_DESK_C1:
    case BOXID_DESK_C2:
    case BOXID_DESK_C3:
        return static_cast<UBYTE>(boxID);
    default:
        return BOXID_DESK_C3;
    }
}

void cBoxInfo::SetBoxInfo(int boxID, uint64_t major, UBYTE minor, UBYTE patch, uint64_t revision, UBYTE extra,
                          bool /*mismatch*/)
{
    {
        QMutexLocker lock(&mMutex);
        mBoxID = ReduceBoxID(boxID);
        mMajor = major;
        mMinor = minor;
        mPatch = patch;
        mRevision = revision;
        mExtra = extra;
        // The bytes are promoted to int, so 3, 1 and 2 give "3.1.2". Built under the lock to match
        // the stored numbers.
        mVersionText = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    }
    // Called after the lock is released, because an override that uses a getter would deadlock on
    // the non-recursive mutex.
    OnBoxInfoChanged();
}

// Each getter locks by itself, so two calls can straddle a store; GetVersionText gives all three
// numbers from one store.
#define KX_LOCKED_GETTER(type, name, member)                                                                           \
    type cBoxInfo::name() const                                                                                        \
    {                                                                                                                  \
        QMutexLocker lock(&mMutex);                                                                                    \
        return member;                                                                                                 \
    }

KX_LOCKED_GETTER(UBYTE, GetBoxID, mBoxID)
KX_LOCKED_GETTER(uint64_t, GetMajorVersion, mMajor)
KX_LOCKED_GETTER(UBYTE, GetMinorVersion, mMinor)
KX_LOCKED_GETTER(UBYTE, GetPatchVersion, mPatch)
KX_LOCKED_GETTER(uint64_t, GetRevision, mRevision)
KX_LOCKED_GETTER(UBYTE, GetExtraByte, mExtra)
KX_LOCKED_GETTER(std::string, GetVersionText, mVersionText)

const sSurfaceLayout* cBoxInfo::GetSurfaceLayout() const
{
    QMutexLocker lock(&mMutex);
    return GetSurfaceLayoutForBoxID(mBoxID);
}
