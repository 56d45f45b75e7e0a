// The channel manager fixture with a real mixer configuration in the state (the factory default: eight
// auxes, four groups, the FX and DUV sends, six matrices) and its channel layout, as a recall leaves them.
#pragma once

#include "ChannelConfigTable.h"
#include "ChannelManagerFixture.h"
#include "FactoryDefaultTables.h"

#include <cstring>

class RoutingFixture : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        Configure([](sNVConfig& config) {
            std::memcpy(config.mBytes, FactoryDefaults::kConfigBytes[0], sizeof config.mBytes);
        });
    }
    void TearDown() override
    {
        ChannelManagerFixture::TearDown();
        ResetChannelConfigTable();
    }
    // Edits the configuration, rebuilds the layout from it and recalls a scene from the console.
    template <class Edit> void Configure(Edit edit)
    {
        Reconfigure([&](sNVConfig& config) {
            edit(config);
            BuildChannelStereoLayout(config.mBytes, *mSystem->GetNVData());
        });
    }
};
