// The gang repair that closes a scene recall, offered by the gang manager above the state layer.
#pragma once

struct sNVData;
struct sNVRecallFilter;

class iGangRepair
{
public:
    virtual ~iGangRepair() = default;
    // After a merge into live under filter: members whose protected followed settings differ from
    // their gang's first member leave the gang, then the first member's followed settings are copied
    // to the rest.
    virtual void RepairGangsAfterRecall(sNVData& live, const sNVRecallFilter& filter) = 0;
};
