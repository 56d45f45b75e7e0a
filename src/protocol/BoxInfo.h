// Identity of the console being controlled (model and firmware version) and its surface layout.
#pragma once

#include "KXTypes.h"

#include <QMutex>

#include <array>
#include <cstdint>
#include <string>

enum eBoxID : UBYTE {
    BOXID_INVALID = 0,
    BOXID_DESK_A1 = 1,
    BOXID_DESK_A2 = 2,
    BOXID_DESK_A3 = 3,
    BOXID_DESK_B1 = 4,
    BOXID_DESK_B2 = 5,
    BOXID_DESK_B3 = 6,
    BOXID_DESK_A4 = 7,
    BOXID_RACK_1 = 8,
    BOXID_RACK_2 = 9,
    BOXID_RACK_3 = 10,
    BOXID_DESK_C1 = 11,
    BOXID_DESK_C2 = 12,
    BOXID_DESK_C3 = 13,
    BOXID_DESK_C4 = 14,
    NUMBER_OF_BOX_IDS = 15,
};

// One desk size. Bytes 3 to 16 belong to the channel, layer and I/O-patch managers that read them.
struct sSurfaceLayout {
    static constexpr int kSize = 17;
    enum eByte { STRIPS_PER_LAYER = 0, LAYERS = 1, LOCAL_INPUTS_PLUS_ONE = 2, DCA_COUNT = 13, MUTE_GROUP_COUNT = 14 };

    std::array<UBYTE, kSize> mBytes;

    UBYTE operator[](int i) const { return mBytes[i]; }
    bool operator==(const sSurfaceLayout&) const = default;
};

// The layout of any supported id, or null for ids without a surface.
const sSurfaceLayout* GetSurfaceLayoutForBoxID(int boxID);
// The largest layout, for sizing structures that fit every model.
const sSurfaceLayout& GetLargestSurfaceLayout();
// Unsupported ids are stored as the C3 desk.
UBYTE ReduceBoxID(int boxID);
// The model's name as the family names it ("KX3+"); null for an id that names no model.
const char* GetBoxModelName(int boxID);

class cBoxInfo
{
public:
    cBoxInfo() = default;
    virtual ~cBoxInfo() = default;
    cBoxInfo(const cBoxInfo&) = delete;
    cBoxInfo& operator=(const cBoxInfo&) = delete;

    // The mismatch flag is accepted and not stored.
    void SetBoxInfo(int boxID, uint64_t major, UBYTE minor, UBYTE patch, uint64_t revision, UBYTE extra,
                    bool mismatch);

    UBYTE GetBoxID() const;
    uint64_t GetMajorVersion() const;
    UBYTE GetMinorVersion() const;
    UBYTE GetPatchVersion() const;
    uint64_t GetRevision() const;
    UBYTE GetExtraByte() const;
    std::string GetVersionText() const;

    const sSurfaceLayout* GetSurfaceLayout() const;

protected:
    // Called after every store; a QML-facing subclass announces the change.
    virtual void OnBoxInfoChanged() {}
    virtual void OnPendingBoxInfoChanged() {}

private:
    mutable QMutex mMutex;
    UBYTE mBoxID = BOXID_DESK_C3;
    uint64_t mMajor = 0;
    UBYTE mMinor = 0;
    UBYTE mPatch = 0;
    uint64_t mRevision = 0;
    UBYTE mExtra = 0;
    std::string mVersionText = "0.0.0";
};
