// Destination 35: the console's user table (names, password hashes, scene ranges and permission sets
// of eleven users), replaced by the users sync reply and changed field by field by parameter messages.
#pragma once

#include "CMNetRecipient.h"
#include "UsersBlock.h"

#include <memory>

class cNVData;

enum eUserPermissionsParam : UBYTE {
    PARAM_USERS_NAME = 12,
    PARAM_USERS_ACTIVE = 13,
    PARAM_USERS_PASSWORD = 14,
    PARAM_USERS_SCENE_RANGE_FROM = 15,
    PARAM_USERS_SCENE_RANGE_TO = 16,
    PARAM_USERS_USER_SCENE = 17,
    PARAM_USERS_PERMISSIONS = 18,
    PARAM_USERS_NOTICE = 19,
};

class cUserPermissionsRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 20;
    static constexpr std::size_t kChannels = 256;

    explicit cUserPermissionsRecipient(cNVData* mirror);
    ~cUserPermissionsRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cUserPermissionsRecipient"; }
    // Zeroes the whole block.
    void ResetToDefaults() override;
    // Readers use the block itself.
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Restricted: params 12, 13, 14 and 18.
    void FillFilterMask(UBYTE* row, std::size_t length, bool restricted) override;

    // The stored block, made (zeroed) when first used; read and written under the data lock.
    sUsersBlock& GetUsersBlock() { return Users(); }
    const sUsersBlock& GetUsersBlock() const { return Users(); }

    // Makes the message the users sync reply a console would send with the default block.
    static void FillDefaultUsersMessage(cCMNetMessage& message);
    // Built once per run: "Admin" active with every permission, "User 1" to "User 10" inactive without
    // permissions 1 to 3, every password empty.
    static const sUsersBlock& BuildDefaultUsers();
    static std::uint32_t GetEmptyPasswordHash();

private:
    // False when the message is too short for what the param reads (then refused, not informed).
    bool ApplyParam(const cCMNetMessage& message, UBYTE param);
    bool SetName(const cCMNetMessage& message);
    bool SetPasswordHash(const cCMNetMessage& message);
    bool SetPermissions(const cCMNetMessage& message);
    void ReadSyncReply(const cCMNetMessage& message);
    sUsersBlock& Users() const;

    // Null until first used: the table stays empty until a console or a file fills it.
    mutable std::unique_ptr<sUsersBlock> mUsers;
};
