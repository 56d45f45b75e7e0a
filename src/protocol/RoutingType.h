// The kinds of route end the router knows: physical sockets, channel taps, mixes, FX units and side chains.
#pragma once

#include "KXTypes.h"

// Carried in 8 bits of a route. Values 1 to 25 are sources, 26 to 44 sinks.
enum eRoutingType : UBYTE {
    ROUTING_UNASSIGNED = 0,
    ROUTING_SRC_LOCAL = 1,
    ROUTING_SRC_ZLINE = 2,
    ROUTING_SRC_USB = 3,
    ROUTING_SRC_IOPORT = 4,
    ROUTING_INSERT_SEND_L = 5,
    ROUTING_INSERT_SEND_R = 6,
    ROUTING_MIX_SEND_1_L = 7,
    ROUTING_MIX_SEND_1_R = 8,
    ROUTING_MIX_SEND_2_L = 9,
    ROUTING_MIX_SEND_2_R = 10,
    ROUTING_MIX_SEND_3_L = 11,
    ROUTING_MIX_SEND_3_R = 12,
    ROUTING_MIX_SEND_4_L = 13,
    ROUTING_MIX_SEND_4_R = 14,
    ROUTING_INPUT_DIRECT_L = 15,
    ROUTING_INPUT_DIRECT_R = 16,
    ROUTING_PAFL_L = 17,
    ROUTING_PAFL_R = 18,
    ROUTING_SIGNAL_GENERATOR = 19,
    ROUTING_TALKBACK = 20,
    ROUTING_MIXER_MIX = 21,
    ROUTING_FX_RETURN_L = 22, // FX unit output feeding an FX return
    ROUTING_FX_RETURN_R = 23,
    ROUTING_FX_INSERT_L = 24, // FX unit output feeding an insert return; the FX source sockets
    ROUTING_FX_INSERT_R = 25,
    ROUTING_SINK_LOCAL = 26,
    ROUTING_SINK_PQ = 27,
    ROUTING_SINK_ZLINE = 28,
    ROUTING_SINK_USB = 29,
    ROUTING_SINK_IOPORT = 30,
    ROUTING_MIX_SOURCE = 31,
    ROUTING_CH_SOURCE = 32,
    ROUTING_CH_INSERT_RETURN = 33,
    ROUTING_GATE_SC_L = 34,
    ROUTING_GATE_SC_R = 35,
    ROUTING_COMP_SC_L = 36,
    ROUTING_COMP_SC_R = 37,
    ROUTING_SINGLE_SINK_1 = 38, // 38 to 42: single sinks without display names
    ROUTING_SINGLE_SINK_5 = 42,
    ROUTING_FX_INPUT_L = 43,
    ROUTING_FX_INPUT_R = 44,
    ROUTING_TAP_PAIR_L = 45, // never a valid source
    ROUTING_TAP_PAIR_R = 46,
    ROUTING_FX_SIDE_CHAIN = 47,
    ROUTING_LAST_TYPE = 50, // 48 to 50 are carried by no route
};
