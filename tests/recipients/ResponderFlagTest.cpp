// Which responders answer with the local-responder flag clear (a console attached) and set (offline):
// only the mixer responder acts whatever the flag.
#include "InsertRecipient.h"
#include "ResponderFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<UBYTE>;

// One request with the reply parameters to listen for. A single message on any of them counts as
// an answer, since the test checks only whether something arrived, not its content.
struct sFlagCase {
    const char* mName;
    Bytes mRequest;
    std::vector<std::pair<UBYTE, UBYTE>> mReplies;
    bool mAnswersWithAConsole;
};

// Builds an insert routing request at its full length. All bytes but the header and the channel
// stay zero.
Bytes InsertRequest()
{
    Bytes bytes(InsertRoutingMsg::kLength, 0);
    bytes[0] = DEST_INSERT;
    bytes[1] = DEST_INSERT;
    bytes[2] = PARAM_INSERT_ROUTING;
    bytes[InsertRoutingMsg::kChannel] = 2;
    return bytes;
}

} // namespace

// Adds nothing to the base; it gives the test its own suite name.
class ResponderFlagTest : public ResponderFixture
{
};

TEST_F(ResponderFlagTest, OnlyTheMixerResponderAnswersWithAConsoleAttached)
{
    const sFlagCase cases[] = {
        {"compressor", {DEST_COMP, DEST_COMP, 43, 5, 0, 9, 0}, {{DEST_ROUTER, 13}}, false},
        {"gate", {DEST_GATE, DEST_GATE, 22, 7, 0, 2, 0}, {{DEST_ROUTER, 13}}, false},
        {"name", {DEST_NAMECOLOUR, DEST_NAMECOLOUR, 12, 0, 5, 0, 0, 'A', 0}, {{DEST_REGISTRY, 7}}, false},
        {"copy", {DEST_COPYPASTERESET, DEST_COPYPASTERESET, 15, 1, 0, 3, 0}, {{DEST_COPYPASTERESET, 19}}, false},
        {"reset",
         {DEST_COPYPASTERESET, DEST_COPYPASTERESET, 17, 1, 0, 3, 0},
         {{DEST_COPYPASTERESET, 21}, {DEST_REGISTRY, 5}},
         false},
        {"mixer configuration", {DEST_MIXER_CONFIG, DEST_MIXER_CONFIG, 13, 0, 0, 0, 0}, {{DEST_REGISTRY, 19}}, false},
        {"mixer", {DEST_MIXER, DEST_MIXER, 32, 0, kAuxMix, 1, 0}, {{DEST_MIXER, 15}}, true},
        {"scene manager", {DEST_SCENEMANAGER, DEST_SCENEMANAGER, 27, 4, 0, 0, 0}, {{DEST_SCENEMANAGER, 27}}, false},
        {"library manager",
         {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, 29, 0, 0, 1, 0},
         {{DEST_LIBRARYMANAGER, 30}},
         false},
        {"FX", {DEST_FX, DEST_FX, 17, 3, 0, 0, 0}, {{DEST_FX, 17}}, false},
        {"monitor", {DEST_MONITOR, DEST_MONITOR, 12, 0, 0, 1, 0}, {{DEST_MONITOR, 12}, {DEST_FX, 12}}, false},
        {"insert", InsertRequest(), {{DEST_INSERT, PARAM_INSERT_ROUTING}}, false},
        {"RTA", {DEST_RTA, DEST_RTA, 27, 1, 0, 0, 0}, {{DEST_RTA, 12}}, false},
    };
    // Every request is sent in both modes, first with a console attached and then offline.
    for (const bool local : {false, true}) {
        for (const sFlagCase& c : cases) {
            SetLocalResponder(local);
            ReplyRecorder replies(c.mReplies);
            // A request longer than a plain parameter message has to be marked as a long frame.
            // The recorder is the sender, so it does not hear its own request even where request
            // and reply share a parameter, as for FX.
            SendFromDriver(Message(c.mRequest, c.mRequest.size() > ParamMsg::kLength), &replies);
            // The mixer is expected to answer in both passes and the monitor in neither, although
            // its row lists reply parameters. The others answer only in the offline pass.
            const bool answers = std::string(c.mName) != "monitor" && (local || c.mAnswersWithAConsole);
            EXPECT_EQ(!replies.mMessages.empty(), answers) << c.mName << (local ? " offline" : " with a console");
        }
    }
}
