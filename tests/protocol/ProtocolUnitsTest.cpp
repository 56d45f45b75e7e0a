// Protocol units: the table, the current unit and what each unit answers.
#include "IMeteringProtocolInterface.h"
#include "IProtocolFactory.h"
#include "KXV1MeteringProtocol.h"
#include "KXV2MeteringProtocol.h"
#include "ProtocolUnits.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ProtocolUnits, TheCurrentUnitIsThe1_6UnitUntilAnotherIsChosen)
{
    EXPECT_EQ(GetCurrentUnit()->GetUnitInfo().mPort, 51326);

    struct Case {
        int32_t index;
        UWORD port;
        UWORD entrySize;
        bool firmwareUpdate;
    };
    // 1.6 comes last, so the loop ends on the unit the test found at its start.
    const Case cases[] = {{PROTOCOL_UNIT_2_0, 51330, 33, true}, {PROTOCOL_UNIT_1_6, 51326, 18, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SetCurrentUnit(c.index);
        const IUnitInterface* unit = GetCurrentUnit();
        EXPECT_EQ(unit->GetUnitInfo().mPort, c.port);
        EXPECT_EQ(unit->GetUnitInfo().mSceneCacheEntrySize, c.entrySize);
        EXPECT_EQ(unit->IsFirmwareUpdatePossible(), c.firmwareUpdate);
        // Covers every value of a type byte: both units must map each one to itself in both
        // directions.
        for (int type = 0; type < 256; ++type) {
            EXPECT_EQ(unit->MapTypeToWire(UBYTE(type)), type);
            EXPECT_EQ(unit->MapTypeFromWire(UBYTE(type)), type);
        }
    }
}

TEST(ProtocolUnits, AnIndexOutsideTheTableIsRefusedAndKeepsTheCurrentUnit)
{
    SetCurrentUnit(PROTOCOL_UNIT_2_0);
    IUnitInterface* current = GetCurrentUnit();
    // One index below the table, the first one past its two units, and a far one.
    for (int32_t index : {-1, 2, 255}) {
        LogCapture log;
        SetCurrentUnit(index);
        EXPECT_EQ(GetCurrentUnit(), current);
        EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("SetCurrentUnit Invalid unit index:%1").arg(index)});
    }
    // The choice outlives this test, and the first test expects port 51326 before it selects
    // anything.
    SetCurrentUnit(PROTOCOL_UNIT_1_6);
}

TEST(ProtocolUnits, TheCurrentUnitDecidesWhichMeterLayoutLaterProtocolsDecode)
{
    auto make = [] { return std::unique_ptr<IMeteringProtocolInterface>(
                         GetCurrentUnit()->GetProtocolFactory()->CreateMeteringProtocol()); };
    auto before = make();
    EXPECT_NE(dynamic_cast<cKXV1MeteringProtocol*>(before.get()), nullptr);
    // The second cast rules out a V2 object even if that class can also be cast to V1.
    EXPECT_EQ(dynamic_cast<cKXV2MeteringProtocol*>(before.get()), nullptr);

    SetCurrentUnit(PROTOCOL_UNIT_2_0);
    auto after = make();
    EXPECT_NE(dynamic_cast<cKXV2MeteringProtocol*>(after.get()), nullptr);
    // One made earlier keeps its layout.
    EXPECT_EQ(dynamic_cast<cKXV2MeteringProtocol*>(before.get()), nullptr);
    SetCurrentUnit(PROTOCOL_UNIT_1_6);
}
