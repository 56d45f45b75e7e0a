// Live record lookup through the process-wide system.
#include "LiveRecord.h"

#include "CMNet2System.h"

cNVData* LiveRecord()
{
    auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
    return system ? system->GetNVData() : nullptr;
}
